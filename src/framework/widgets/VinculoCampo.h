#pragma once
#include "platform/dataset/RecordSet.h"

#include <QObject>
#include <QPointer>

class QLineEdit;

// Binds an edit to a record set's field: the edit shows the field of the current row, and what is typed (or given
// to escrever) goes into the field while the record is being edited or inserted.
class VinculoCampo : public QObject
{
    Q_OBJECT
public:
    explicit VinculoCampo(QLineEdit* edit);

    void ligar(RecordSet* dataSet, const QString& dataField);
    RecordSet* dataSet() const { return m_dataSet; }
    QString dataField() const { return m_dataField; }
    void escrever(const QString& texto);

private:
    void mostrarCampo();
    bool editandoRegistro() const;

    QLineEdit* m_edit;
    QPointer<RecordSet> m_dataSet;
    QString m_dataField;
};
