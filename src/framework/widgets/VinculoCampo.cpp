/*
 * Keeps a line edit and one record-set field in step both ways. User edits and escrever write into
 * the field only while the set is in Edit or Insert state. Cursor moves and data changes repaint
 * the edit from the field only while no record is being edited.
 */
#include "framework/widgets/VinculoCampo.h"

#include <QLineEdit>

VinculoCampo::VinculoCampo(QLineEdit* edit) : QObject(edit), m_edit(edit)
{
    // textEdited fires for the user's typing and not for setText, so mostrarCampo's own writes
    // never come back into the field.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (editandoRegistro())
            m_dataSet->setValue(m_dataField, texto);
    });
}

void VinculoCampo::ligar(RecordSet* dataSet, const QString& dataField)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_dataField = dataField;
    if (dataSet) {
        connect(dataSet, &RecordSet::cursorMoved, this, &VinculoCampo::mostrarCampo);
        connect(dataSet, &RecordSet::dataChanged, this, &VinculoCampo::mostrarCampo);
    }
    mostrarCampo();
}

bool VinculoCampo::editandoRegistro() const
{
    return m_dataSet && (m_dataSet->state() == RecordSet::State::Edit || m_dataSet->state() == RecordSet::State::Insert);
}

void VinculoCampo::escrever(const QString& texto)
{
    if (editandoRegistro())
        m_dataSet->setValue(m_dataField, texto);
    m_edit->setText(texto);
}

void VinculoCampo::mostrarCampo()
{
    if (m_dataSet && m_dataSet->isActive() && !editandoRegistro())
        m_edit->setText(m_dataSet->asString(m_dataField));
}
