/*
 * A modal search dialog that runs the search statement for its kind and lists the rows found.
 * Pesquisar prepares the statement from the trimmed filter and the hidden edtCodTabela, copies the
 * result into m_resultado, which the grid's model reads, and closes the query. The first show runs
 * one search by itself. OK or a double click accepts only when there are rows, and the caller then
 * reads the chosen row through CodigoAtual. criarTelaPesquisa builds the dialog only for
 * registrations it can serve.
 */
#include "framework/widgets/FPesquisaGeral.h"

#include "framework/ConsultasPesquisa.h"
#include "framework/KSConfigPesq.h"
#include "platform/dataset/RecordSetModel.h"
#include "platform/ui/ErroPadrao.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmPesquisaGeral::TfrmPesquisaGeral(TKSTabelaPesquisa tipo, Connection* conexao, QWidget* parent)
    : QDialog(parent), m_tipo(tipo), m_consulta(conexao)
{
    setObjectName(QStringLiteral("frmPesquisaGeral"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    resize(560, 380);
    edtFiltro = new QLineEdit(this);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setPlaceholderText(QStringLiteral("Código ou descrição"));
    auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    pesquisar->setAutoDefault(false);
    for (const char* nome : {"edtCodTabela", "edtCodigoProdutos", "edtPesquisarTodas", "edtCodPesquisa", "edTipoConsulta"}) {
        auto* oculto = new QLineEdit(this);
        oculto->setObjectName(QLatin1String(nome));
        oculto->hide();
    }
    // Of the hidden fields, only this one is kept; the others exist to be found by name.
    m_codTabela = findChild<QLineEdit*>(QStringLiteral("edtCodTabela"));
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("dbgProcura"));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // The model is built over m_resultado, the same record set Pesquisar fills.
    m_grade->setModel(new RecordSetModel(&m_resultado, this));
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));

    auto* linhaFiltro = new QHBoxLayout;
    linhaFiltro->addWidget(edtFiltro);
    linhaFiltro->addWidget(pesquisar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(linhaFiltro);
    layout->addWidget(m_grade);
    layout->addWidget(botoes);

    dbgProcuraDblClick = [this] { Confirmar(); };
    connect(pesquisar, &QPushButton::clicked, this, &TfrmPesquisaGeral::Pesquisar);
    connect(edtFiltro, &QLineEdit::returnPressed, this, &TfrmPesquisaGeral::Pesquisar);
    // Calls through the member at click time, so a caller who replaces dbgProcuraDblClick changes
    // what a double click does.
    connect(m_grade, &QTableView::doubleClicked, this, [this] { dbgProcuraDblClick(); });
    connect(botoes, &QDialogButtonBox::accepted, this, &TfrmPesquisaGeral::Confirmar);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmPesquisaGeral::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A search already run, including one started before the dialog was shown, is not repeated.
    if (!m_pesquisou)
        Pesquisar();
}

void TfrmPesquisaGeral::Pesquisar()
{
    // Set before the query, so even a failed search counts and showEvent does not retry it.
    m_pesquisou = true;
    executarMostrandoErro([this] {
        prepararConsultaPesquisa(m_consulta, m_tipo, edtFiltro->text().trimmed(), m_codTabela->text());
        m_consulta.open();
        m_resultado.loadFrom(m_consulta);
        // The rows stay in m_resultado after the query is closed.
        m_consulta.close();
    });
    if (m_resultado.recordCount() > 0)
        m_grade->selectRow(0);
}

QString TfrmPesquisaGeral::CodigoAtual(const QString& coluna) const
{
    // -1 when the grid has no current index, which falls into the empty result below.
    const int linha = m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() : -1;
    if (!m_resultado.isActive() || linha < 0 || linha >= m_resultado.recordCount())
        return {};
    return m_resultado.textAt(linha, m_resultado.fieldIndex(coluna)).trimmed();
}

void TfrmPesquisaGeral::Confirmar()
{
    // OK on an empty or inactive result does nothing, and the dialog stays open.
    if (m_resultado.isActive() && m_resultado.recordCount() > 0)
        accept();
}

std::unique_ptr<TfrmPesquisaGeral> criarTelaPesquisa(const TFormPesquisa& registro, Connection* conexao,
                                                     QWidget* parent)
{
    const auto tipo = static_cast<TKSTabelaPesquisa>(registro.Tipo);
    // Only TfrmPesquisaGeral registrations whose kind has a statement get a dialog.
    if (registro.ClasseTela != QLatin1String("TfrmPesquisaGeral") || !consultaPesquisa(tipo))
        return nullptr;
    return std::make_unique<TfrmPesquisaGeral>(tipo, conexao, parent);
}
