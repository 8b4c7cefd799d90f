/*
 * Shows the attachments held by an EnvioRedmine in a two-column read-only grid and edits them
 * through three buttons. Adding or removing a file goes through EnvioRedmine, after which
 * `mostrar` redraws the whole grid from its list; the grid is never edited in place. The image
 * button lets the user pick an attachment name and has EnvioRedmine write it into the description,
 * syncing the typed text into the item before and back into the box after.
 */
#include "features/redmine/widgets/PainelAnexos.h"

#include "features/redmine/EnvioRedmine.h"

#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

PainelAnexos::PainelAnexos(EnvioRedmine& envio, QPlainTextEdit* descricao, QWidget* parent)
    : QWidget(parent), m_envio(envio), m_descricao(descricao)
{
    // Starts with no rows; `mostrar` sets the row count from the attachment list each time.
    m_grade = new QTableWidget(0, 2);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Caminho"), QStringLiteral("Nome")});
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_adicionar = new QPushButton(QStringLiteral("Adicionar Arquivo"));
    m_remover = new QPushButton(QStringLiteral("Remover Arquivo"));
    m_imagem = new QPushButton(QStringLiteral("Adicionar Imagem na Descrição"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_adicionar);
    botoes->addWidget(m_remover);
    botoes->addWidget(m_imagem);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grade);
    layout->addLayout(botoes);
    connect(m_adicionar, &QPushButton::clicked, this, &PainelAnexos::adicionarArquivo);
    connect(m_remover, &QPushButton::clicked, this, &PainelAnexos::removerArquivo);
    connect(m_imagem, &QPushButton::clicked, this, &PainelAnexos::adicionarImagem);
}

void PainelAnexos::mostrar()
{
    const QList<AnexoRedmine>& anexos = m_envio.anexos.anexos();
    // Setting the row count drops surplus rows and adds missing ones, so a shorter list after a
    // removal leaves no stale rows; every kept cell is then replaced.
    m_grade->setRowCount(int(anexos.size()));
    for (int i = 0; i < anexos.size(); ++i) {
        m_grade->setItem(i, 0, new QTableWidgetItem(anexos[i].caminho));
        m_grade->setItem(i, 1, new QTableWidgetItem(anexos[i].nome));
    }
}

void PainelAnexos::habilitar(bool habilitado)
{
    // Remover is enabled along with the others, not according to whether a row is selected.
    for (QPushButton* b : {m_adicionar, m_remover, m_imagem})
        b->setEnabled(habilitado);
}

void PainelAnexos::adicionarArquivo()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Adicionar Arquivo"));
    // A cancelled file dialog returns an empty name; the grid is redrawn only when EnvioRedmine
    // accepts the file.
    if (!arquivo.isEmpty() && m_envio.adicionarArquivo(arquivo))
        mostrar();
}

void PainelAnexos::removerArquivo()
{
    // The grid rows follow the attachment list in order, so the current row is passed as the list
    // index.
    m_envio.removerArquivo(m_grade->currentRow());
    mostrar();
}

void PainelAnexos::adicionarImagem()
{
    // Checked before the chooser is built, so no dialog opens when EnvioRedmine refuses.
    if (!m_envio.podeAdicionarImagem())
        return;
    // A dialog on the stack with this panel as parent; the list and button belong to it through
    // its layout and go with it on return.
    QDialog escolha(this);
    escolha.setWindowTitle(QStringLiteral("Adicionar Imagem na Descrição"));
    auto* nomes = new QListWidget;
    nomes->addItems(m_envio.anexos.nomes());
    // Preselects the first name so Selecionar works without a click.
    nomes->setCurrentRow(0);
    auto* selecionar = new QPushButton(QStringLiteral("Selecionar Imagem"));
    auto* layout = new QVBoxLayout(&escolha);
    layout->addWidget(nomes);
    layout->addWidget(selecionar);
    connect(selecionar, &QPushButton::clicked, &escolha, &QDialog::accept);
    // Closing the chooser counts as a rejection and leaves the description untouched.
    if (escolha.exec() != QDialog::Accepted)
        return;
    // The box may hold text typed since the last `lerCampos`; copying it in first keeps that text
    // from being lost when the result is written back.
    m_envio.issue.descricao = m_descricao->toPlainText();
    m_envio.adicionarImagemNaDescricao(nomes->currentRow());
    m_descricao->setPlainText(m_envio.issue.descricao);
}
