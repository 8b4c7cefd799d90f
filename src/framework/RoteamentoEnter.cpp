#include "framework/RoteamentoEnter.h"

AcaoEnter decidirEnter(ControleFoco controle, int tag)
{
    switch (controle) {
    case ControleFoco::GradeDados:
        return AcaoEnter::AvancarColunaGrade;
    case ControleFoco::Nenhum:
    case ControleFoco::TextoMultilinha:
    case ControleFoco::ListaPesquisaAberta:
    case ControleFoco::TextoComTeclaPropria:
        return AcaoEnter::Ignorar;
    case ControleFoco::Outro:
        break;
    }
    return tag == TagEnterSemAvanco ? AcaoEnter::Consumir : AcaoEnter::ConsumirEAvancarFoco;
}
