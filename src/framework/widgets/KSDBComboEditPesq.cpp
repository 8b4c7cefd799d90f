/*
 * Ties the lookup edit to a field of a record set and sends the code's description to whichever
 * description edit is set. Each change of the text goes to the field through m_vinculo when it
 * differs from the field's current value. The description check demands exactly one of
 * Descricao_Edit and Descricao_DBEdit, and mostrarDescricao prefers the data-aware one.
 */
#include "framework/widgets/KSDBComboEditPesq.h"

#include "framework/widgets/KSDBEdit.h"

TKSDBComboEditPesq::TKSDBComboEditPesq(QWidget* parent) : TKSComboEditPesq(parent), m_vinculo(new VinculoCampo(this))
{
    // A code taken from the search (set by program, not typed) goes into the field as well.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // The field is written only when the text differs from it, so text that already equals the
        // field is not written again.
        if (m_vinculo->dataSet() && texto != m_vinculo->dataSet()->asString(m_vinculo->dataField()))
            m_vinculo->escrever(texto);
    });
}

void TKSDBComboEditPesq::setDataSource(RecordSet* dataSet, const QString& dataField)
{
    m_vinculo->ligar(dataSet, dataField);
}

QString TKSDBComboEditPesq::faltaEditDescricao() const
{
    // None set and both set each give a message; an empty result means the description settings
    // are complete.
    if (!Descricao_Edit && !Descricao_DBEdit)
        return QStringLiteral("A propriedade Descricao_Edit ou Descricao_DBEdit deve ser preenchida!");
    if (Descricao_Edit && Descricao_DBEdit)
        return QStringLiteral("Não é possível preencher a Descricao_Edit e Descricao_DBEdit no mesmo Componente!");
    return {};
}

void TKSDBComboEditPesq::mostrarDescricao(const QString& descricao)
{
    // Descricao_DBEdit wins when set; otherwise the text goes to Descricao_Edit, which must then
    // be non-null.
    if (Descricao_DBEdit)
        Descricao_DBEdit->Escrever(descricao);
    else
        Descricao_Edit->setText(descricao);
}
