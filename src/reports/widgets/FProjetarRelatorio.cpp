/*
 * Builds the designer window and keeps its two halves in step. The constructor lays out the
 * template editor beside a scrolling column of PaginaPreview pages. aplicar hands the editor text
 * to the ProjetoRelatorio, shows its error in the label and as a marked line, and redraws the
 * pages from its previa. Typing restarts a single-shot timer, so aplicar runs once after a pause
 * rather than on every keystroke. salvar and reject compare the editor text with m_textoSalvo to
 * tell whether there are unsaved edits, and reordenar runs the sort dialog and applies again.
 */
#include "reports/widgets/FProjetarRelatorio.h"

#include "reports/TdmFastReport.h"
#include "reports/widgets/FOrdenacao.h"
#include "reports/widgets/PaginaPreview.h"
#include "platform/ui/MessageBoxes.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Scale of the preview pages: 0.6 draws a sheet at 60% of its real size on the screen.
constexpr double kZoomPrevia = 0.6;
// Pause after the last keystroke: each edit restarts the timer, so only 600 ms without typing
// triggers one aplicar.
constexpr int kPausaMs = 600;
} // namespace

TfrmProjetarRelatorio::TfrmProjetarRelatorio(TdmFastReport& modulo, QWidget* parent)
    : QDialog(parent), m_modulo(modulo), m_projeto(modulo), m_editor(new QPlainTextEdit), m_lblErro(new QLabel), m_espera(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Projetar Relatório"));
    setWindowState(Qt::WindowMaximized);
    m_editor->setObjectName(QStringLiteral("edtModelo"));
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setPlainText(m_projeto.texto());
    // Taken from the editor itself, the same source that reject and salvar read, so an untouched
    // template compares equal.
    m_textoSalvo = m_editor->toPlainText();
    m_lblErro->setObjectName(QStringLiteral("lblErro"));
    m_lblErro->setStyleSheet(QStringLiteral("color:#b00000;"));
    m_lblErro->setWordWrap(true);

    auto* previa = new QWidget;
    auto* paginas = new QVBoxLayout(previa);
    // A fixed number of page widgets, kPaginasPrevia, is created once; aplicar hides the ones the
    // layout does not fill.
    for (int i = 0; i < ProjetoRelatorio::kPaginasPrevia; ++i) {
        m_paginas << new PaginaPreview;
        connect(m_paginas.last(), &PaginaPreview::itemDuploClique, this, &TfrmProjetarRelatorio::reordenar);
        paginas->addWidget(m_paginas.last(), 0, Qt::AlignHCenter);
    }
    paginas->addStretch();
    auto* rolagem = new QScrollArea;
    rolagem->setWidget(previa);
    rolagem->setWidgetResizable(true);
    rolagem->setBackgroundRole(QPalette::Dark);

    auto* divisao = new QSplitter;
    divisao->addWidget(m_editor);
    divisao->addWidget(rolagem);
    divisao->setStretchFactor(0, 1);
    divisao->setStretchFactor(1, 1);

    auto* btnSalvar = new QPushButton(QStringLiteral("Salvar"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    auto* btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmProjetarRelatorio::salvar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_lblErro, 1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(divisao, 1);
    layout->addLayout(botoes);

    m_espera->setSingleShot(true);
    m_espera->setInterval(kPausaMs);
    connect(m_espera, &QTimer::timeout, this, &TfrmProjetarRelatorio::aplicar);
    // Each text change restarts the single-shot timer, so continued typing keeps postponing
    // aplicar.
    connect(m_editor, &QPlainTextEdit::textChanged, m_espera, qOverload<>(&QTimer::start));
    // The first layout runs before the width is measured, because a page with nothing shown
    // reports a 1x1 size hint.
    aplicar();
    // The editor's long lines would take the whole width: the preview keeps room for its widest page.
    int largura = 0;
    for (const PaginaPreview* pagina : std::as_const(m_paginas))
        largura = qMax(largura, pagina->sizeHint().width());
    // The widest page plus the vertical scroll bar, both frame edges and 24 pixels of margin; a
    // page left empty counts as 1 pixel wide.
    rolagem->setMinimumWidth(largura + rolagem->verticalScrollBar()->sizeHint().width() + 2 * rolagem->frameWidth() + 24);
}

void TfrmProjetarRelatorio::aplicar()
{
    // Stopping the timer lets a direct call from salvar or reordenar replace a pending delayed
    // one, so the same text is not applied twice.
    m_espera->stop();
    m_projeto.aplicar(m_editor->toPlainText());
    QList<QTextEdit::ExtraSelection> marcas;
    if (const auto& erro = m_projeto.erro()) {
        m_lblErro->setText(erro->texto());
        // A line of 0 or less means there is no line to mark; error lines count from 1 and text
        // blocks from 0, hence the minus one.
        if (erro->linha > 0) {
            QTextEdit::ExtraSelection marca;
            marca.format.setBackground(QColor(255, 210, 210));
            marca.format.setProperty(QTextFormat::FullWidthSelection, true);
            marca.cursor = QTextCursor(m_editor->document()->findBlockByNumber(erro->linha - 1));
            marcas << marca;
        }
    } else {
        m_lblErro->clear();
    }
    // An empty list also clears the mark left by an earlier error.
    m_editor->setExtraSelections(marcas);
    // The preview keeps the last template that laid out.
    const RelatorioPreparado& previa = m_projeto.previa();
    for (int i = 0; i < m_paginas.size(); ++i) {
        // Pages beyond those the preview laid out get no page and are hidden; -1 highlights no
        // item.
        m_paginas[i]->mostrar(i < previa.paginas.size() ? &previa.paginas[i] : nullptr, kZoomPrevia, -1);
        m_paginas[i]->setVisible(i < previa.paginas.size());
    }
}

void TfrmProjetarRelatorio::salvar()
{
    aplicar();
    // A zero result from the module's save leaves m_textoSalvo as it was, so reject still treats
    // the edits as unsaved.
    if (m_projeto.salvar() != 0)
        m_textoSalvo = m_editor->toPlainText();
}

void TfrmProjetarRelatorio::reject()
{
    // Asks only when the text differs from the saved one; PadraoNao makes No the default, and
    // answering No keeps the window open.
    if (m_editor->toPlainText() != m_textoSalvo
        && !MessageBoxes::current().confirmacao(
            QStringLiteral("O modelo foi alterado e não foi salvo. Fechar e descartar as alterações?"), MessageBoxes::PadraoNao))
        return;
    QDialog::reject();
}

void TfrmProjetarRelatorio::reordenar(int item)
{
    // -1 means the click hit no object; when the template has an error or the module refuses
    // re-sorting, the double click does nothing.
    if (item < 0 || m_projeto.erro() || !m_modulo.PodeReordenar())
        return;
    TfrmOrdenacao ordenacao(m_modulo, m_modulo.AbrirOrdenacao(), this);
    if (ordenacao.exec() != QDialog::Accepted)
        return;
    m_modulo.Reordenar(ordenacao.confirmados());
    // Applied again so the preview shows the data in its new order.
    aplicar();
}
