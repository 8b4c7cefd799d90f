/*
 * Keeps a line edit in step with one field of a record set. The field of the current row is shown
 * whenever the cursor moves or the data changes. Typed or given text goes into the field only
 * while the record is in Edit or Insert state.
 */
#include "framework/widgets/KSDBEdit.h"

#include "platform/dataset/RecordSet.h"

TKSDBEdit::TKSDBEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (editandoRegistro())
            m_dataSet->setValue(m_dataField, texto);
    });
}

void TKSDBEdit::setDataSource(RecordSet* dataSet, const QString& dataField)
{
    // Every connection from the old record set to this edit is dropped, so a replaced source no
    // longer refreshes it.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_dataField = dataField;
    if (dataSet) {
        connect(dataSet, &RecordSet::cursorMoved, this, &TKSDBEdit::mostrarCampo);
        connect(dataSet, &RecordSet::dataChanged, this, &TKSDBEdit::mostrarCampo);
    }
    mostrarCampo();
}

bool TKSDBEdit::editandoRegistro() const
{
    return m_dataSet && (m_dataSet->state() == RecordSet::State::Edit || m_dataSet->state() == RecordSet::State::Insert);
}

void TKSDBEdit::Escrever(const QString& texto)
{
    if (editandoRegistro())
        m_dataSet->setValue(m_dataField, texto);
    // The text is shown even when the record is not being edited; the field then stays unchanged.
    setText(texto);
}

void TKSDBEdit::mostrarCampo()
{
    // While editing, the field is not shown again, so a dataChanged raised by the edit's own
    // setValue cannot overwrite the text being typed.
    if (m_dataSet && m_dataSet->isActive() && !editandoRegistro())
        setText(m_dataSet->asString(m_dataField));
}
