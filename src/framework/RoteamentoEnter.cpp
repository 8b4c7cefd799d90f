/*
 * Decides what Enter does on a screen from the focused control's kind and tag, and recognises
 * Enter whether it comes from the keyboard or a scanner.
 */
#include "framework/RoteamentoEnter.h"

#include <Qt>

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
    // Only controls of kind Outro reach the tag test: tag 88889 swallows the key, and any other
    // tag also moves the focus on.
    return tag == TagEnterSemAvanco ? AcaoEnter::Consumir : AcaoEnter::ConsumirEAvancarFoco;
}

bool teclaEnter(int tecla, const QString& texto)
{
    // The text checks catch a line end that arrives without the Enter key code.
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || texto == QLatin1String("\n") || texto == QLatin1String("\r");
}
