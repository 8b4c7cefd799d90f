/*
 * Edits a dataset's sort order: the fields available and the fields chosen, in order, plus the
 * direction. The module supplies the starting controls and is asked again whenever the dataset
 * combo changes, which refills both lists. Until confirmados() is read, the lists and the box hold
 * the only state; nothing is applied while the dialog is open.
 */
#include "reports/widgets/FOrdenacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

namespace {
// The item texts from top to bottom, the order the chosen fields sort in.
QStringList itens(const QListWidget& lista)
{
    QStringList t;
    for (int i = 0; i < lista.count(); ++i)
        t << lista.item(i)->text();
    return t;
}
} // namespace

TfrmOrdenacao::TfrmOrdenacao(TdmFastReport& modulo, const ControlesOrdenacao& controles, QWidget* parent)
    : QDialog(parent), m_modulo(modulo), m_cbListaDB(new QComboBox), m_listDisp(new QListWidget), m_listSelec(new QListWidget),
      m_cbOrdenarDecrescente(new QCheckBox(QStringLiteral("Ordenar decrescente")))
{
    setWindowTitle(QStringLiteral("Ordenação"));
    m_cbListaDB->setObjectName(QStringLiteral("cbListaDB"));
    m_listDisp->setObjectName(QStringLiteral("listDisp"));
    m_listSelec->setObjectName(QStringLiteral("listSelec"));
    m_cbOrdenarDecrescente->setObjectName(QStringLiteral("cbOrdenarDecrescente"));
    m_cbListaDB->addItems(controles.cbListaDB);
    // The dataset is set before the change handler is connected, so building the dialog never
    // calls the module.
    m_cbListaDB->setCurrentText(controles.datasetAtual);
    // With one dataset or none there is nothing to choose, and the combo is hidden.
    m_cbListaDB->setVisible(controles.cbListaDB.size() > 1);
    connect(m_cbListaDB, &QComboBox::currentTextChanged, this, [this](const QString& nome) {
        // The module switches to the new dataset first, so the controls read back belong to it;
        // fields moved for the previous dataset are discarded.
        m_modulo.SelecionarDataSetOrdenacao(nome);
        preencher(m_modulo.controlesOrdenacao());
    });
    connect(m_listDisp, &QListWidget::itemDoubleClicked, this, &TfrmOrdenacao::mover);
    connect(m_listSelec, &QListWidget::itemDoubleClicked, this, &TfrmOrdenacao::mover);
    // Builds a named button wired to `acao`, which may be a lambda or a member.
    const auto botao = [this](const char* nome, const QString& texto, auto acao) {
        auto* b = new QPushButton(texto);
        b->setObjectName(QLatin1String(nome));
        connect(b, &QPushButton::clicked, this, acao);
        return b;
    };
    auto* confirmar = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(confirmar, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(confirmar, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_cbListaDB, 0, 0, 1, 3);
    layout->addWidget(m_listDisp, 1, 0, 3, 1);
    layout->addWidget(m_listSelec, 1, 1, 3, 1);
    layout->addWidget(botao("sbUp", QStringLiteral("▲"), [this] { deslocar(-1); }), 1, 2);
    layout->addWidget(botao("sbDown", QStringLiteral("▼"), [this] { deslocar(1); }), 2, 2);
    // Sorts only the available list; the chosen list keeps its order.
    layout->addWidget(botao("sbOrdenarCamposDisp", QStringLiteral("A-Z"), [this] { m_listDisp->sortItems(); }), 4, 0);
    layout->addWidget(m_cbOrdenarDecrescente, 4, 1);
    layout->addWidget(confirmar, 5, 0, 1, 3);
    // Filled last, once all widgets exist.
    preencher(controles);
}

void TfrmOrdenacao::preencher(const ControlesOrdenacao& controles)
{
    // Each list is cleared before refilling, so no field from an earlier dataset remains.
    m_listDisp->clear();
    m_listDisp->addItems(controles.listDisp);
    m_listSelec->clear();
    m_listSelec->addItems(controles.listSelec);
    m_cbOrdenarDecrescente->setChecked(controles.cbOrdenarDecrescente);
}

void TfrmOrdenacao::mover(QListWidgetItem* item)
{
    QListWidget* origem = item->listWidget();
    // Double clicks on either list land here; the item goes to the other list.
    QListWidget* destino = origem == m_listDisp ? m_listSelec : m_listDisp;
    // The moved item is appended at the end of its new list.
    destino->addItem(origem->takeItem(origem->row(item)));
}

void TfrmOrdenacao::deslocar(int passo)
{
    const int linha = m_listSelec->currentRow();
    const int nova = linha + passo;
    // Nothing happens with no current row or at either end: moving row 0 up gives -1, and the last
    // row down gives count().
    if (linha < 0 || nova < 0 || nova >= m_listSelec->count())
        return;
    m_listSelec->insertItem(nova, m_listSelec->takeItem(linha));
    // The selection follows the item, so repeated clicks keep moving the same field.
    m_listSelec->setCurrentRow(nova);
}

ControlesOrdenacao TfrmOrdenacao::confirmados() const
{
    ControlesOrdenacao c;
    c.datasetAtual = m_cbListaDB->currentText();
    c.listDisp = itens(*m_listDisp);
    c.listSelec = itens(*m_listSelec);
    c.cbOrdenarDecrescente = m_cbOrdenarDecrescente->isChecked();
    return c;
}
