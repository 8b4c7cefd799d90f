#include "reports/widgets/FPreviewFastReport.h"

#include "framework/ImagensPadrao.h"
#include "framework/widgets/KSButton.h"
#include "reports/TdmFastReport.h"
#include "reports/widgets/PaginaPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmPreviewFastReport::TfrmPreviewFastReport(TdmFastReport& modulo, const RelatorioPreparado& relatorio, QWidget* parent)
    : QDialog(parent), m_modulo(modulo), m_relatorio(relatorio), m_navegacao(m_relatorio, modulo.FQtdeMaxEtiqModoDireto),
      m_pagina(new PaginaPreview), m_lblPagina(new QLabel), m_edtLocalizar(new QLineEdit), m_edtQtde(new QSpinBox)
{
    setWindowTitle(QStringLiteral("Preview"));
    carregarImagensPreview(m_imagens);
    setWindowState(Qt::WindowMaximized);
    auto* barra = new QHBoxLayout;
    barra->addWidget(botao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), &TfrmPreviewFastReport::imprimir));
    barra->addWidget(new QLabel(QStringLiteral("Qtde Paginas por Impressão")));
    m_edtQtde->setObjectName(QStringLiteral("edtQtdePaginas"));
    m_edtQtde->setRange(-9999, 99999);
    m_edtQtde->setValue(m_navegacao.qtdePorImpressao());
    connect(m_edtQtde, &QSpinBox::editingFinished, this, &TfrmPreviewFastReport::sairQtde);
    barra->addWidget(m_edtQtde);
    barra->addWidget(botao(QStringLiteral("btnZoomMais"), QStringLiteral("Zoom +"), &TfrmPreviewFastReport::aumentarZoom, "ZOOM IN"));
    barra->addWidget(botao(QStringLiteral("btnZoomMenos"), QStringLiteral("Zoom -"), &TfrmPreviewFastReport::diminuirZoom, "ZOOM OUT"));
    barra->addWidget(botao(QStringLiteral("btnPrimeira"), QStringLiteral("|<"), &TfrmPreviewFastReport::primeira, "FIRST"));
    barra->addWidget(botao(QStringLiteral("btnAnterior"), QStringLiteral("<"), &TfrmPreviewFastReport::anterior, "PRIOR"));
    m_lblPagina->setObjectName(QStringLiteral("lblPagina"));
    barra->addWidget(m_lblPagina);
    barra->addWidget(botao(QStringLiteral("btnProxima"), QStringLiteral(">"), &TfrmPreviewFastReport::proxima, "NEXT"));
    barra->addWidget(botao(QStringLiteral("btnUltima"), QStringLiteral(">|"), &TfrmPreviewFastReport::ultima, "LAST"));
    m_edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    connect(m_edtLocalizar, &QLineEdit::returnPressed, this, &TfrmPreviewFastReport::localizar);
    barra->addWidget(m_edtLocalizar);
    barra->addWidget(botao(QStringLiteral("btnLocalizar"), QStringLiteral("Localizar"), &TfrmPreviewFastReport::localizar, "PROCURAR"));
    barra->addWidget(botao(QStringLiteral("btnEmail"), QStringLiteral("E-mail"), &TfrmPreviewFastReport::enviarEmail));
    barra->addStretch();
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    barra->addWidget(fechar);

    auto* rolagem = new QScrollArea;
    rolagem->setWidget(m_pagina);
    rolagem->setAlignment(Qt::AlignHCenter);
    rolagem->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(rolagem, 1);
    mostrar();
}

QPushButton* TfrmPreviewFastReport::botao(const QString& nome, const QString& texto, void (TfrmPreviewFastReport::*acao)(),
                                          const char* imagem)
{
    auto* b = new TKSButton(texto);
    if (imagem) {
        b->SetImageList(&m_imagens);
        b->SetAction(QString::fromLatin1(imagem));
    }
    b->setObjectName(nome);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, acao);
    return b;
}

void TfrmPreviewFastReport::mostrar()
{
    const int n = m_navegacao.pagina();
    m_pagina->mostrar(n < m_relatorio.paginas.size() ? &m_relatorio.paginas[n] : nullptr, m_navegacao.zoom(),
                      m_navegacao.itemEncontrado());
    m_lblPagina->setText(m_navegacao.totalPaginas() == 0
                             ? QStringLiteral("O relatório não tem páginas")
                             : QStringLiteral("%1 de %2").arg(n + 1).arg(m_navegacao.totalPaginas()));
}

void TfrmPreviewFastReport::primeira() { m_navegacao.primeira(); mostrar(); }
void TfrmPreviewFastReport::anterior() { m_navegacao.anterior(); mostrar(); }
void TfrmPreviewFastReport::proxima() { m_navegacao.proxima(); mostrar(); }
void TfrmPreviewFastReport::ultima() { m_navegacao.ultima(); mostrar(); }
void TfrmPreviewFastReport::aumentarZoom() { m_navegacao.aumentarZoom(); mostrar(); }
void TfrmPreviewFastReport::diminuirZoom() { m_navegacao.diminuirZoom(); mostrar(); }

void TfrmPreviewFastReport::localizar()
{
    m_navegacao.localizar(m_edtLocalizar->text());
    mostrar();
}

void TfrmPreviewFastReport::sairQtde()
{
    m_navegacao.definirQtdePorImpressao(m_edtQtde->value());
    m_navegacao.sairQtdePorImpressao();
    m_edtQtde->setValue(m_navegacao.qtdePorImpressao());
}

void TfrmPreviewFastReport::imprimir()
{
    sairQtde();
    m_modulo.ImprimirEmLotes(m_navegacao.qtdePorImpressao());
    accept();
}

void TfrmPreviewFastReport::enviarEmail()
{
    m_modulo.EnviarPorEmail(m_relatorio);
}
