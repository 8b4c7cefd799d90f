/*
 * The preview window of a prepared report: it shows one page at a time and prints or e-mails the
 * whole report. The navigation object owns the page number, zoom, search result and pages per
 * print job; every button handler changes it and then calls mostrar(), which draws from it alone.
 * Printing and e-mail go to the report module, and errors are shown through
 * executarMostrandoErro().
 */
#include "reports/widgets/FPreviewFastReport.h"

#include "framework/ImagensPadrao.h"
#include "framework/widgets/KSButton.h"
#include "platform/ui/ErroPadrao.h"
#include "reports/TdmFastReport.h"
#include "reports/widgets/PaginaPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

// The navigation is given m_relatorio, the dialog's own member, and the module's maximum labels
// per direct print.
TfrmPreviewFastReport::TfrmPreviewFastReport(TdmFastReport& modulo, const RelatorioPreparado& relatorio, QWidget* parent)
    : QDialog(parent), m_modulo(modulo), m_relatorio(relatorio), m_navegacao(m_relatorio, modulo.FQtdeMaxEtiqModoDireto),
      m_pagina(new PaginaPreview), m_lblPagina(new QLabel), m_edtLocalizar(new QLineEdit), m_edtQtde(new QSpinBox),
      m_lblSituacao(new QLabel)
{
    setWindowTitle(QStringLiteral("Visualização do Relatório"));
    // The button images must be loaded before botao() attaches them to buttons.
    carregarImagensPreview(m_imagens);
    setWindowState(Qt::WindowMaximized);
    // Two rows, so the whole bar fits a 1366-pixel screen: what to do with the report above, how to look at it below.
    auto* barra = new QHBoxLayout;
    barra->addWidget(botao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), &TfrmPreviewFastReport::imprimir));
    barra->addWidget(new QLabel(QStringLiteral("Qtde Páginas por Impressão")));
    m_edtQtde->setObjectName(QStringLiteral("edtQtdePaginas"));
    // The box takes values from -9999 to 99999; the navigation decides what it keeps of them.
    m_edtQtde->setRange(-9999, 99999);
    m_edtQtde->setValue(m_navegacao.qtdePorImpressao());
    // Applied when editing ends, not on every keystroke.
    connect(m_edtQtde, &QSpinBox::editingFinished, this, &TfrmPreviewFastReport::sairQtde);
    barra->addWidget(m_edtQtde);
    barra->addWidget(botao(QStringLiteral("btnEmail"), QStringLiteral("E-mail"), &TfrmPreviewFastReport::enviarEmail));
    m_lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    barra->addWidget(m_lblSituacao, 1);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    fechar->setObjectName(QStringLiteral("btnFechar"));
    // Not an auto-default button, so Enter in the search field runs the search instead of closing
    // the window.
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    barra->addWidget(fechar);

    auto* navegacao = new QHBoxLayout;
    // The last argument names the button's image; buttons built without one show text only.
    navegacao->addWidget(botao(QStringLiteral("btnZoomMais"), QStringLiteral("Zoom +"), &TfrmPreviewFastReport::aumentarZoom, "ZOOM IN"));
    navegacao->addWidget(botao(QStringLiteral("btnZoomMenos"), QStringLiteral("Zoom -"), &TfrmPreviewFastReport::diminuirZoom, "ZOOM OUT"));
    navegacao->addWidget(botao(QStringLiteral("btnPrimeira"), QStringLiteral("|<"), &TfrmPreviewFastReport::primeira, "FIRST"));
    navegacao->addWidget(botao(QStringLiteral("btnAnterior"), QStringLiteral("<"), &TfrmPreviewFastReport::anterior, "PRIOR"));
    m_lblPagina->setObjectName(QStringLiteral("lblPagina"));
    navegacao->addWidget(m_lblPagina);
    navegacao->addWidget(botao(QStringLiteral("btnProxima"), QStringLiteral(">"), &TfrmPreviewFastReport::proxima, "NEXT"));
    navegacao->addWidget(botao(QStringLiteral("btnUltima"), QStringLiteral(">|"), &TfrmPreviewFastReport::ultima, "LAST"));
    m_edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    m_edtLocalizar->setMinimumWidth(200);
    // Enter in the field runs the same search as "Localizar".
    connect(m_edtLocalizar, &QLineEdit::returnPressed, this, &TfrmPreviewFastReport::localizar);
    navegacao->addWidget(m_edtLocalizar);
    navegacao->addWidget(botao(QStringLiteral("btnLocalizar"), QStringLiteral("Localizar"), &TfrmPreviewFastReport::localizar, "PROCURAR"));
    navegacao->addStretch();

    auto* rolagem = new QScrollArea;
    rolagem->setWidget(m_pagina);
    rolagem->setAlignment(Qt::AlignHCenter);
    rolagem->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addLayout(navegacao);
    layout->addWidget(rolagem, 1);
    // Draws the starting page, so the window never opens blank.
    mostrar();
}

QPushButton* TfrmPreviewFastReport::botao(const QString& nome, const QString& texto, void (TfrmPreviewFastReport::*acao)(),
                                          const char* imagem)
{
    // A TKSButton, so the image actions given below can be set on it.
    auto* b = new TKSButton(texto);
    if (imagem) {
        b->SetImageList(&m_imagens);
        b->SetAction(QString::fromLatin1(imagem));
    }
    b->setObjectName(nome);
    // Off for every toolbar button, so Enter never triggers a button that merely has the focus.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, acao);
    return b;
}

void TfrmPreviewFastReport::mostrar()
{
    const int n = m_navegacao.pagina();
    // A page number beyond the report's pages, as with no pages at all, draws an empty page.
    m_pagina->mostrar(n < m_relatorio.paginas.size() ? &m_relatorio.paginas[n] : nullptr, m_navegacao.zoom(),
                      m_navegacao.itemEncontrado());
    // The page number is shown one-based: page index 0 of 3 reads "1 de 3".
    m_lblPagina->setText(m_navegacao.totalPaginas() == 0
                             ? QStringLiteral("O relatório não tem páginas")
                             : QStringLiteral("%1 de %2").arg(n + 1).arg(m_navegacao.totalPaginas()));
}

// Each handler moves or zooms through the navigation, then redraws.
void TfrmPreviewFastReport::primeira() { m_navegacao.primeira(); mostrar(); }
void TfrmPreviewFastReport::anterior() { m_navegacao.anterior(); mostrar(); }
void TfrmPreviewFastReport::proxima() { m_navegacao.proxima(); mostrar(); }
void TfrmPreviewFastReport::ultima() { m_navegacao.ultima(); mostrar(); }
void TfrmPreviewFastReport::aumentarZoom() { m_navegacao.aumentarZoom(); mostrar(); }
void TfrmPreviewFastReport::diminuirZoom() { m_navegacao.diminuirZoom(); mostrar(); }

void TfrmPreviewFastReport::localizar()
{
    // The search result is kept by the navigation; mostrar() moves to its page and marks the item
    // found.
    m_navegacao.localizar(m_edtLocalizar->text());
    mostrar();
}

void TfrmPreviewFastReport::sairQtde()
{
    // The value goes in, is settled by the navigation, and the box then shows what was kept, which
    // may differ from what was typed.
    m_navegacao.definirQtdePorImpressao(m_edtQtde->value());
    m_navegacao.sairQtdePorImpressao();
    m_edtQtde->setValue(m_navegacao.qtdePorImpressao());
}

void TfrmPreviewFastReport::imprimir()
{
    // A quantity typed but not yet confirmed counts for this print.
    sairQtde();
    // The window stays: the operator sees what went out, and may print again or send it by e-mail.
    int trabalhos = 0;
    // When the module reports no print jobs, the operator cancelled; a failure has already shown
    // its error, and the status line then says nothing went out.
    if (executarMostrandoErro([&] { trabalhos = m_modulo.ImprimirVisualizado(m_relatorio, m_navegacao.qtdePorImpressao()); }))
        m_lblSituacao->setText(trabalhos == 0 ? QStringLiteral("Impressão cancelada: nada foi impresso.")
                                              : QStringLiteral("Enviado à impressora: %1 trabalho(s) de impressão.").arg(trabalhos));
    else
        m_lblSituacao->setText(QStringLiteral("Nada foi impresso."));
}

void TfrmPreviewFastReport::enviarEmail()
{
    // Errors are shown to the operator; the window stays open either way.
    executarMostrandoErro([this] { m_modulo.EnviarPorEmail(m_relatorio); });
}
