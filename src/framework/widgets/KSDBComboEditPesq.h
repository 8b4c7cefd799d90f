#pragma once
#include "framework/widgets/KSComboEditPesq.h"
#include "framework/widgets/VinculoCampo.h"

class TKSDBEdit;

// The lookup edit on a record set's field (the code chosen or typed goes into the field while its record is being
// edited or inserted): the description goes to `Descricao_Edit` or to the data-aware `Descricao_DBEdit` (exactly
// one of the two).
class TKSDBComboEditPesq : public TKSComboEditPesq
{
    Q_OBJECT
public:
    explicit TKSDBComboEditPesq(QWidget* parent = nullptr);

    void setDataSource(RecordSet* dataSet, const QString& dataField);
    TKSDBEdit* Descricao_DBEdit = nullptr;

protected:
    QString faltaEditDescricao() const override;
    void mostrarDescricao(const QString& descricao) override;
    bool ofereceTabelaGeral(TKSListaTabelas tabela) const override { return tabelaGeralDoEditDados(tabela); }

private:
    VinculoCampo* m_vinculo;
};
