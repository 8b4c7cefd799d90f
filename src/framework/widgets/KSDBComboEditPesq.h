#pragma once
#include "framework/widgets/KSComboEditPesq.h"

class TKSDBEdit;

// The lookup edit on a record set's field: the description goes to `Descricao_Edit` or to the data-aware
// `Descricao_DBEdit` (exactly one of the two).
class TKSDBComboEditPesq : public TKSComboEditPesq
{
    Q_OBJECT
public:
    explicit TKSDBComboEditPesq(QWidget* parent = nullptr);

    TKSDBEdit* Descricao_DBEdit = nullptr;

protected:
    QString faltaEditDescricao() const override;
    void mostrarDescricao(const QString& descricao) override;
    bool ofereceTabelaGeral(TKSListaTabelas tabela) const override { return tabelaGeralDoEditDados(tabela); }
};
