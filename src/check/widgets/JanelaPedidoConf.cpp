/*
 * Side window for looking up orders that have already been checked. A TKSPanelForm hosts date,
 * e-commerce order and tracking/key filters, a results grid over m_pesquisa.cdsPedConf() and two
 * reprint buttons. Each time the window is shown, every filter is reset and the previous results
 * are closed. Pesquisar checks the dates, builds a FiltroPedidosConferidos that includes the
 * station's print mode, and fills the grid. The print-stamp columns decide "pendente" by that same
 * print mode. Reprints act on the order in the current row, through the TelaConferencia the window
 * was built with. The label under the grid shows the figures m_pesquisa reports for the last
 * search.
 */
#include "check/widgets/JanelaPedidoConf.h"

#include "check/TelaConferencia.h"
#include "check/widgets/DelegateData.h"
#include "framework/DGlobal.h"
#include "framework/RoteamentoEnter.h"
#include "framework/widgets/CampoData.h"
#include "framework/widgets/KSButton.h"
#include "framework/widgets/KSDesignPanel.h"
#include "framework/widgets/KSPanelForm.h"
#include "framework/widgets/KSPanelFormWindow.h"
#include "platform/dataset/RecordSet.h"
#include "platform/dataset/RecordSetModel.h"
#include "platform/ui/ErroPadrao.h"
#include "platform/ui/EsperaOcupada.h"
#include "platform/ui/MessageBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

struct Coluna
{
    const char* campo;
    const char* titulo;
    int largura;           // 0: as wide as the field's characters
    const char* amostra;   // for dates: the longest text shown
};

// The order of this table is the grid's column order. reimprimir reads the order number from
// column 1, NUM_PV, so moving that entry means changing that index too.
constexpr Coluna kColunas[] = {
    {"DTCONFITENS_PV", "Data Conferência", 107, "00/00/0000 00:00:00"},
    {"NUM_PV", "Pedido", 62, nullptr},
    {"DTIMP_ETIQUETA_NS", "Etiqueta", 0, "00/00/0000 00:00"},
    {"DTEMIS_DANFE_NS", "Documento", 0, "00/00/0000 00:00"},
    {"NUMPEDCLI_PV", "Pedido Ecommerce", 153, nullptr},
    {"EMISSAO_PV", "Emissão", 70, "00/00/0000"},
    {"CHAVE_NFE_NS", "Chave NFe", 0, nullptr},
    {"CODCLI_PV", "Cliente", 41, nullptr},
    {"NOME_CL", "Nome Cliente", 0, nullptr},
};

// Buttons keep the default focus policy, unlike the station's bottom bar, so they can be reached
// with the keyboard inside this window.
TKSButton* botao(const QString& legenda, const QString& acao)
{
    auto* b = new TKSButton(legenda);
    b->SetAction(acao);
    if (DmGlobal)
        b->SetImageList(&DmGlobal->imPadrao);
    b->setMinimumWidth(100);
    return b;
}

} // namespace

// Its QObject parent is the station's widget, so this object is destroyed with it. The search
// object is opened on the connection of the station's sqlPed statement.
JanelaPedidoConf::JanelaPedidoConf(QWidget* tela, TelaConferencia& conferencia)
    : QObject(tela), m_conferencia(conferencia), m_pesquisa(conferencia.sqlPed().connection())
{
    m_pfPedidoConf = new TKSPanelForm(tela);
    m_pfPedidoConf->setObjectName(QStringLiteral("pfPedidoConf"));
    m_pfPedidoConf->FormWidth = 631;
    m_pfPedidoConf->FormHeight = 347;
    TFormConfig& config = m_pfPedidoConf->FormConfig;
    config.Caption = QStringLiteral("Consulta Pedidos Conferidos");
    config.BorderIcons = biSystemMenu;
    config.Position = TPosition::poScreenCenter;
    config.BorderStyle = TFormBorderStyle::bsSingle;
    config.AlphaBlendValue = 0;
    m_pfPedidoConf->SetKeyPreview(false);
    // OnShow runs each time the form opens, which is what resets the filters and the results.
    m_pfPedidoConf->OnShow = [this] { pfPedidoConfShow(); };

    auto* painel = new TKSDesignPanel(tela);
    montarPainel(painel);
    // The panel is built before SetPanel, so all widgets, the model and the delegates exist before
    // the form is first shown.
    m_pfPedidoConf->SetPanel(painel);
    // Escape closes it, as any side window.
    m_pfPedidoConf->Form()->installEventFilter(this);
    // Titles in the grid's font: the platform gives grid headers a font of their own.
    m_dbgPedConf->horizontalHeader()->setFont(m_dbgPedConf->font());
}

JanelaPedidoConf::~JanelaPedidoConf() = default;

void JanelaPedidoConf::montarPainel(TKSDesignPanel* painel)
{
    // The two date fields may be left empty; dataAceita treats empty as "no limit", not as an
    // error.
    m_dtConfIni = new CampoData;
    m_dtConfIni->setObjectName(QStringLiteral("dtConfIni"));
    m_dtConfFim = new CampoData;
    m_dtConfFim->setObjectName(QStringLiteral("dtConfFim"));
    m_edPedEcommerce = new QLineEdit;
    m_edPedEcommerce->setObjectName(QStringLiteral("edPedEcommerce"));
    m_edChaveNFe = new QLineEdit;
    m_edChaveNFe->setObjectName(QStringLiteral("edChaveNFe"));
    m_edChaveNFe->setMaxLength(45);
    // A scanner ends its code with Enter: the search runs, as it does for a typed code.
    m_edChaveNFe->installEventFilter(this);
    m_edPedEcommerce->installEventFilter(this);
    // The checkbox goes into the filter as the "pending prints only" flag.
    m_chkPendentes = new QCheckBox(QStringLiteral("Só pedidos com impressão pendente"));
    m_chkPendentes->setObjectName(QStringLiteral("chkPendentes"));
    m_btPesquisaPedConf = botao(QStringLiteral("Pesquisar"), QStringLiteral("PESQUISAR"));
    m_btFecharPedConf = botao(QStringLiteral("Fechar"), QStringLiteral("FECHAR"));
    connect(m_btPesquisaPedConf, &QPushButton::clicked, this, &JanelaPedidoConf::btPesquisaPedConfClick);
    connect(m_btFecharPedConf, &QPushButton::clicked, this, &JanelaPedidoConf::btFecharPedConfClick);
    m_btReimprimirEtiqueta = botao(QStringLiteral("Reimprimir Etiqueta"), QStringLiteral("IMPRIMIR"));
    m_btReimprimirDanfe = botao(QStringLiteral("Reimprimir Danfe"), QStringLiteral("IMPRIMIR"));
    // Both reprint buttons share reimprimir and differ only in the member function they pass.
    connect(m_btReimprimirEtiqueta, &QPushButton::clicked, this, [this] { reimprimir(&TelaConferencia::ReimprimirEtiqueta); });
    connect(m_btReimprimirDanfe, &QPushButton::clicked, this, [this] { reimprimir(&TelaConferencia::ReimprimirDanfe); });
    m_lblFigurasTurno = new QLabel;
    m_lblFigurasTurno->setObjectName(QStringLiteral("lblFigurasTurno"));

    // Filters on the left, two rows; the buttons on the right, one above the other.
    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Data Conferência Inicial")), 0, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Final")), 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Pedido Ecommerce")), 0, 2);
    filtros->addWidget(m_dtConfIni, 1, 0);
    filtros->addWidget(m_dtConfFim, 1, 1);
    filtros->addWidget(m_edPedEcommerce, 1, 2);
    filtros->addWidget(new QLabel(QStringLiteral("Rastreio/Chave NFe")), 2, 0, 1, 3);
    filtros->addWidget(m_edChaveNFe, 3, 0, 1, 2);
    filtros->addWidget(m_chkPendentes, 3, 2);
    filtros->setColumnStretch(2, 1);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(m_btPesquisaPedConf);
    botoes->addWidget(m_btFecharPedConf);
    botoes->addStretch();
    auto* topo = new QHBoxLayout;
    topo->addLayout(filtros, 1);
    topo->addSpacing(12);
    topo->addLayout(botoes);

    montarGrade();
    auto* tudo = new QVBoxLayout(painel);
    tudo->setContentsMargins(8, 8, 8, 8);
    tudo->addLayout(topo);
    tudo->addWidget(m_dbgPedConf, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_lblFigurasTurno, 1);
    rodape->addWidget(m_btReimprimirEtiqueta);
    rodape->addWidget(m_btReimprimirDanfe);
    tudo->addLayout(rodape);
    // Tab runs from the start date through the checkbox; the buttons and the grid come after, in
    // the default order.
    QWidget::setTabOrder(m_dtConfIni, m_dtConfFim);
    QWidget::setTabOrder(m_dtConfFim, m_edPedEcommerce);
    QWidget::setTabOrder(m_edPedEcommerce, m_edChaveNFe);
    QWidget::setTabOrder(m_edChaveNFe, m_chkPendentes);
}

void JanelaPedidoConf::montarGrade()
{
    m_dbgPedConf = new QTableView;
    m_dbgPedConf->setObjectName(QStringLiteral("dbgPedConf"));
    m_dbgPedConf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgPedConf->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgPedConf->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgPedConf->setAlternatingRowColors(true);
    QPalette cores = m_dbgPedConf->palette();
    cores.setColor(QPalette::AlternateBase, QColor(219, 249, 248));
    m_dbgPedConf->setPalette(cores);
    m_dbgPedConf->verticalHeader()->hide();
    m_dbgPedConf->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_dbgPedConf->verticalHeader()->setMinimumSectionSize(1);   // the font's height would not allow 17
    m_dbgPedConf->verticalHeader()->setDefaultSectionSize(17);

    QStringList campos, titulos;
    for (const Coluna& coluna : kColunas) {
        campos << QString::fromLatin1(coluna.campo);
        titulos << QString::fromUtf8(coluna.titulo);
    }
    // The model reads the search object's record set. Columns and titles come straight from
    // kColumnas, in the same order.
    m_modelo = new RecordSetModel(&m_pesquisa.cdsPedConf(), this);
    m_modelo->setColumns(campos, titulos);
    m_dbgPedConf->setModel(m_modelo);
    // The issue date without its time; a print stamp not written shows "pendente" when the print is due.
    m_dbgPedConf->setItemDelegateForColumn(campos.indexOf(QStringLiteral("EMISSAO_PV")),
                                           new DelegateData(QStringLiteral("dd/MM/yyyy"), {}, m_dbgPedConf));
    // When a print is not due in the current mode, the cell stays blank instead of showing
    // "pendente".
    const auto pendenteSe = [](bool devida) { return devida ? QStringLiteral("pendente") : QString(); };
    m_dbgPedConf->setItemDelegateForColumn(
        campos.indexOf(QStringLiteral("DTIMP_ETIQUETA_NS")),
        new DelegateData(QStringLiteral("dd/MM/yyyy hh:mm"), [this, pendenteSe] { return pendenteSe(etiquetaDevida()); },
                         m_dbgPedConf));
    // The callbacks read the print mode at paint time, so a change of FModoImpressao shows at the
    // next repaint without rebuilding the grid.
    m_dbgPedConf->setItemDelegateForColumn(
        campos.indexOf(QStringLiteral("DTEMIS_DANFE_NS")),
        new DelegateData(QStringLiteral("dd/MM/yyyy hh:mm"), [this, pendenteSe] { return pendenteSe(documentoDevido()); },
                         m_dbgPedConf));

    // A column without a width of its own is as wide as its field's characters; the dates are never cut, whatever
    // the width of the font's digits.
    const QFontMetrics metricas = m_dbgPedConf->fontMetrics();
    // Widths are based on the width of the font's '0' digit, not a fixed pixel count, so they
    // follow the grid's font.
    const int digito = metricas.horizontalAdvance(u'0');
    const QList<FieldDef>& definicoes = m_pesquisa.cdsPedConf().fieldDefs();
    for (int c = 0; c < campos.size(); ++c) {
        // For example, a field of size 44 with a 7 px digit gives 44 × 7 + 4 = 312 px. A date's
        // sample text plus 10 px then raises that if it is wider, and the title plus 12 px sets
        // the final floor.
        int largura = kColunas[c].largura;
        if (largura == 0)
            largura = definicoes[m_pesquisa.cdsPedConf().fieldIndex(campos[c])].size * digito + 4;
        if (kColunas[c].amostra)
            largura = std::max(largura, metricas.horizontalAdvance(QString::fromLatin1(kColunas[c].amostra)) + 10);
        // Never narrower than its title, whose font the header shares with the grid.
        largura = std::max(largura, metricas.horizontalAdvance(titulos[c]) + 12);
        m_dbgPedConf->setColumnWidth(c, largura);
    }
}

// The form is built once in the constructor; this only shows it again, and OnShow clears it.
void JanelaPedidoConf::btConsultaPedConfClick() { m_pfPedidoConf->Show(); }

void JanelaPedidoConf::pfPedidoConfShow()
{
    m_dtConfIni->clear();
    m_dtConfFim->clear();
    m_edPedEcommerce->clear();
    m_edChaveNFe->clear();
    m_chkPendentes->setChecked(false);
    // The previous search's results are closed, so the grid starts empty each time the window
    // opens.
    m_pesquisa.FecharLista();
    mostrarFiguras();
    // The focus starts on the first filter, the start date.
    m_dtConfIni->setFocus();
}

void JanelaPedidoConf::mostrarFiguras()
{
    const FigurasTurno figuras = m_pesquisa.figuras();
    // "Nothing found" appears only after a search has opened the list and found zero orders. Right
    // after the window opens, the list is closed and the figures line is shown as reported.
    if (m_pesquisa.cdsPedConf().isActive() && figuras.pedidos == 0) {
        m_lblFigurasTurno->setText(QStringLiteral("Nenhum pedido conferido encontrado com esses filtros."));
        return;
    }
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    m_lblFigurasTurno->setText(
        QStringLiteral("Pedidos: %1   Volumes: %2   Pedidos por hora: %3")
            .arg(figuras.pedidos)
            .arg(figuras.volumes)
            .arg(figuras.pedidosPorHora ? brasil.toString(*figuras.pedidosPorHora, 'f', 1) : QStringLiteral("-")));
}

void JanelaPedidoConf::reimprimir(void (TelaConferencia::*reimpressao)(const QString&))
{
    const QModelIndex atual = m_dbgPedConf->currentIndex();
    // Without a current row, the operator is warned and nothing is printed.
    if (!atual.isValid()) {
        MessageBoxes::current().alerta(QStringLiteral("Selecione um pedido na lista."));
        return;
    }
    // Column 1 is NUM_PV, according to kColunas.
    const QString pedido = m_modelo->index(atual.row(), 1).data().toString();
    // The first print's errors, the same way: the application's error box. The step names what it uses: with a
    // capture of everything by reference, gcc builds the closure so that the screen is read from the wrong place
    // (the member function's address taken for the object) and the reprint crashes.
    TelaConferencia& conferencia = m_conferencia;
    executarMostrandoErro([&conferencia, reimpressao, &pedido] { (conferencia.*reimpressao)(pedido); });
}

bool JanelaPedidoConf::dataAceita(const CampoData* campo)
{
    // An empty field is accepted. A field with text that does not form a valid date shows an error
    // box and stops the search before any query runs.
    if (campo->Vazio() || campo->Data().isValid())
        return true;
    MessageBoxes::current().erro(QStringLiteral("'%1' não é uma data válida").arg(campo->text()));
    return false;
}

void JanelaPedidoConf::btPesquisaPedConfClick()
{
    if (!dataAceita(m_dtConfIni) || !dataAceita(m_dtConfFim))
        return;
    // The print mode is part of the filter, so "pending prints only" follows the steps this
    // station is set to print.
    const FiltroPedidosConferidos filtro{m_dtConfIni->Data(), m_dtConfFim->Data(), m_edPedEcommerce->text(),
                                         m_edChaveNFe->text(),  m_chkPendentes->isChecked(),
                                         etiquetaDevida(),      documentoDevido()};
    // Not handled here: the application's error box, and the list stays closed. A long period takes a while: the
    // search runs beside the event loop, and the grid lets go of the list while it is filled.
    m_modelo->suspend(true);
    executarMostrandoErro([&] {
        executarComEspera(m_dbgPedConf, QStringLiteral("Pesquisando os pedidos conferidos..."),
                          [&] { m_pesquisa.PesquisarPedidosConferidos(filtro); });
    });
    m_modelo->suspend(false);
    // The figures line is updated after every search, including one that failed.
    mostrarFiguras();
}

// Closing the form only hides this window; the station's screen is not affected.
void JanelaPedidoConf::btFecharPedConfClick() { m_pfPedidoConf->Form()->close(); }

bool JanelaPedidoConf::etiquetaDevida() const
{
    // A label is due when the station prints labels, alone or together with documents.
    return m_conferencia.FModoImpressao == TelaConferencia::miEtiqueta
           || m_conferencia.FModoImpressao == TelaConferencia::miEtiquetaDocumento;
}

bool JanelaPedidoConf::documentoDevido() const
{
    // A document is due when the station prints documents, alone or together with labels.
    return m_conferencia.FModoImpressao == TelaConferencia::miDocumento
           || m_conferencia.FModoImpressao == TelaConferencia::miEtiquetaDocumento;
}

bool JanelaPedidoConf::eventFilter(QObject* objeto, QEvent* event)
{
    // Only key presses are handled; every other event goes on unchanged.
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, event);
    const auto* tecla = static_cast<QKeyEvent*>(event);
    // Escape that reaches the form closes it the same way the Fechar button does.
    if (objeto == m_pfPedidoConf->Form() && tecla->key() == Qt::Key_Escape) {
        btFecharPedConfClick();
        return true;
    }
    // Enter in a text filter (a scanner's end of code) searches.
    if ((objeto == m_edChaveNFe || objeto == m_edPedEcommerce) && teclaEnter(tecla->key(), tecla->text())) {
        // Enter is consumed after it starts the search, so the field gets no Enter of its own.
        btPesquisaPedConfClick();
        return true;
    }
    return QObject::eventFilter(objeto, event);
}
