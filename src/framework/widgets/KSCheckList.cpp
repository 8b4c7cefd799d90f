/*
 * Shows a ListaMarcavel's table in a three-column grid (flag, hidden code, description) and routes
 * clicks and the right-button actions back to the list. View rows count from 0 and table records
 * from 1, so every hand-over between them adds or subtracts one.
 */
#include "framework/widgets/KSCheckList.h"

#include "platform/dataset/RecordSetModel.h"

#include <QAction>
#include <QHeaderView>

namespace {

// The check column shows a check box instead of the flag's text.
class ModeloCheckList : public RecordSetModel
{
public:
    using RecordSetModel::RecordSetModel;

    // Column 0 turns the flag read through Qt::UserRole into a check state and hides its text;
    // other columns and roles pass through unchanged.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() != 0)
            return RecordSetModel::data(index, role);
        if (role == Qt::CheckStateRole)
            return RecordSetModel::data(index, Qt::UserRole).toBool() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return {};
        return RecordSetModel::data(index, role);
    }
};

} // namespace

TKSCheckList::TKSCheckList(QWidget* parent) : QTableView(parent)
{
    m_modelo = new ModeloCheckList(&m_lista.Tabela(), this);
    m_modelo->setColumns({"SELECT", "CODIGO", "DESCRICAO"}, {" ", "Código", "Descrição"});
    setModel(m_modelo);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    QPalette cores = palette();
    cores.setColor(QPalette::AlternateBase, QColor(221, 238, 255));
    setPalette(cores);
    verticalHeader()->hide();
    setToolTip(QStringLiteral("Clique com o botão direito do mouse para acessar o menu de opções"));

    m_marcarTodos = new QAction(QStringLiteral("Marcar Todos os Itens"), this);
    m_desmarcarTodos = new QAction(QStringLiteral("Desmarcar Todos os Itens"), this);
    addAction(m_marcarTodos);
    addAction(m_desmarcarTodos);
    // ActionsContextMenu makes the two actions added above the right-button menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_marcarTodos, &QAction::triggered, this, [this] { marcarTodos(true); });
    connect(m_desmarcarTodos, &QAction::triggered, this, [this] { marcarTodos(false); });
    // A click anywhere on a row toggles its mark: view row 0 is record 1.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
        m_lista.alternar(indice.row() + 1);
        setCurrentIndex(indice);
    });
    ajustarColunas();
}

void TKSCheckList::SetSqlConnection(Connection* conexao)
{
    m_lista.SetSqlConnection(conexao);
    ajustarColunas();
}

void TKSCheckList::SetAtivar(bool ativar)
{
    m_lista.SetAtivar(ativar);
    ajustarColunas();
    // After opening, the first row's description cell becomes current, but only when there are
    // rows.
    if (m_modelo->rowCount() > 0)
        setCurrentIndex(m_modelo->index(0, 2));
}

void TKSCheckList::SetWidthCampoDescricao(int largura)
{
    // Zero or negative widths fall back to 150.
    m_larguraDescricao = largura < 1 ? 150 : largura;
    ajustarColunas();
}

// Reapplied at construction and after connection and activation changes, so the check width, the
// hidden code column and the description width hold again.
void TKSCheckList::ajustarColunas()
{
    setColumnWidth(0, 30);
    setColumnHidden(1, true);
    setColumnWidth(2, m_larguraDescricao);
}

void TKSCheckList::marcarTodos(bool marcar)
{
    // The table is first placed on the current row, or the first when none is current; afterwards
    // the view follows whichever record the table stands on.
    const int linha = currentIndex().isValid() ? currentIndex().row() : 0;
    m_lista.Tabela().setRecNo(linha + 1);
    m_lista.marcarTodos(marcar);
    if (m_modelo->rowCount() > 0)
        setCurrentIndex(m_modelo->index(m_lista.Tabela().recNo() - 1, 2));
}
