#include "framework/widgets/KSDBComboEditPesq.h"

#include "framework/widgets/KSDBEdit.h"

TKSDBComboEditPesq::TKSDBComboEditPesq(QWidget* parent) : TKSComboEditPesq(parent) {}

QString TKSDBComboEditPesq::faltaEditDescricao() const
{
    if (!Descricao_Edit && !Descricao_DBEdit)
        return QStringLiteral("A propriedade Descricao_Edit ou Descricao_DBEdit deve ser preenchida!");
    if (Descricao_Edit && Descricao_DBEdit)
        return QStringLiteral("Não é possível preencher a Descricao_Edit e Descricao_DBEdit no mesmo Componente!");
    return {};
}

void TKSDBComboEditPesq::mostrarDescricao(const QString& descricao)
{
    if (Descricao_DBEdit)
        Descricao_DBEdit->Escrever(descricao);
    else
        Descricao_Edit->setText(descricao);
}
