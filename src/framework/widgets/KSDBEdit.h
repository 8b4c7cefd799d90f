#pragma once
#include "platform/dataset/RecordSet.h"

#include <QLineEdit>
#include <QPointer>

// A data-aware edit: shows its field of the record set's current row, and what is typed (or given to
// Escrever) goes into the field while the record is being edited or inserted.
class TKSDBEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TKSDBEdit(QWidget* parent = nullptr);

    void setDataSource(RecordSet* dataSet, const QString& dataField);
    RecordSet* DataSet() const { return m_dataSet; }
    QString DataField() const { return m_dataField; }
    // The text of the control, and of the field when its record is being edited or inserted.
    void Escrever(const QString& texto);

private:
    void mostrarCampo();
    bool editandoRegistro() const;

    QPointer<RecordSet> m_dataSet;
    QString m_dataField;
};
