#pragma once
#include "framework/KSSQLQuery.h"
#include "framework/KSTabelaPesquisa.h"
#include "platform/dataset/RecordSet.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;
class QTableView;
struct TFormPesquisa;

// The generic search screen: a filter field, a result grid "dbgProcura" filled from the kind's statement on the
// database, and OK for the chosen row. The fields a lookup edit prepares ("edtCodTabela", "edtCodigoProdutos",
// "edtPesquisarTodas", "edtCodPesquisa", "edTipoConsulta") are there, hidden; only "edtCodTabela" narrows the list.
class TfrmPesquisaGeral : public QDialog
{
    Q_OBJECT
public:
    TfrmPesquisaGeral(TKSTabelaPesquisa tipo, Connection* conexao, QWidget* parent = nullptr);

    // Runs the statement with the filter typed; the first row becomes current.
    void Pesquisar();
    // The column of the current row as text; empty when the result has no rows.
    QString CodigoAtual(const QString& coluna) const;
    // What a double click on the grid does; by default the same as OK.
    std::function<void()> dbgProcuraDblClick;

    QLineEdit* edtFiltro;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Confirmar();

    TKSTabelaPesquisa m_tipo;
    TKSSQLQuery m_consulta;
    RecordSet m_resultado;
    QTableView* m_grade;
    QLineEdit* m_codTabela;
    bool m_pesquisou = false;
};

// The search screen a registration names, when this station has it (nullptr otherwise).
std::unique_ptr<TfrmPesquisaGeral> criarTelaPesquisa(const TFormPesquisa& registro, Connection* conexao,
                                                     QWidget* parent);
