#pragma once
#include "framework/widgets/VinculoCampo.h"

#include <QLineEdit>

// A data-aware edit: shows its field of the record set's current row, and what is typed (or given to
// Escrever) goes into the field while the record is being edited or inserted.
class TKSDBEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TKSDBEdit(QWidget* parent = nullptr) : QLineEdit(parent), m_vinculo(new VinculoCampo(this)) {}

    void setDataSource(RecordSet* dataSet, const QString& dataField) { m_vinculo->ligar(dataSet, dataField); }
    RecordSet* DataSet() const { return m_vinculo->dataSet(); }
    QString DataField() const { return m_vinculo->dataField(); }
    void Escrever(const QString& texto) { m_vinculo->escrever(texto); }

private:
    VinculoCampo* m_vinculo;
};
