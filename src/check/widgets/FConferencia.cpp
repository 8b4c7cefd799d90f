/*
 * Builds the check station's window and links it to the TelaConferencia logic object it is given.
 * The constructor lays out the tracking field, the order panel, the item grid, the print list, the
 * unit-box column and the fixed bottom bar, then connects signals in both directions. Edits and
 * Enter presses in the two scan fields copy their text into m_tela.campos and call the screen's
 * key handlers through executarMostrandoErro. The screen answers with camposAlterados,
 * bannerAlterado, leituraAlternada and impressoesAlteradas, which the mostrar* methods draw. Which
 * scan field is live follows m_tela.aguardandoPedido(): the tracking field while waiting for an
 * order, the unit-box field while one is being checked. An application-wide event filter also
 * catches keys typed while the window is minimized to its tile, and sends them on to it.
 */
#include "check/widgets/FConferencia.h"

#include "check/ParametrosConferencia.h"
#include "check/TelaConferencia.h"
#include "check/widgets/BannerAjustado.h"
#include "check/widgets/GradeItensDelegate.h"
#include "check/widgets/JanelaPedidoConf.h"
#include "framework/DGlobal.h"
#include "framework/RoteamentoEnter.h"
#include "framework/widgets/FormJanelaMinimizada.h"
#include "framework/widgets/JanelaMdiChild.h"
#include "framework/widgets/KSButton.h"
#include "platform/dataset/RecordSetModel.h"
#include "platform/ui/ErroPadrao.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// All bold text on the screen comes from here, sized in pixels rather than points. The sans-serif
// hint lets the font system pick a similar family when Liberation Sans is not installed.
QFont fonteNegrito(int pixels)
{
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPixelSize(pixels);
    fonte.setBold(true);
    return fonte;
}

// Labels without negrito16 keep the font they inherit from the form.
QLabel* rotulo(const QString& texto, bool negrito16)
{
    auto* label = new QLabel(texto);
    if (negrito16)
        label->setFont(fonteNegrito(16));
    return label;
}

// Display fields: read-only, light yellow, out of the Tab order.
QLineEdit* campoExibicao(int largura, bool negrito16)
{
    auto* edit = new QLineEdit;
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    // Colours through the palette: a style sheet would also replace the widget's font.
    QPalette paleta = edit->palette();
    paleta.setColor(QPalette::Base, QColor(255, 255, 147));
    edit->setPalette(paleta);
    if (negrito16)
        edit->setFont(fonteNegrito(16));
    if (largura > 0)
        edit->setMinimumWidth(largura);
    return edit;
}

// Scan fields use bold 16 px text. setMaxLength makes the edit itself cut input beyond `maximo`
// characters, so an overlong code never reaches the screen logic whole.
QLineEdit* campoLeitura(int largura, int maximo)
{
    auto* edit = new QLineEdit;
    edit->setFont(fonteNegrito(16));
    edit->setMaxLength(maximo);
    edit->setMinimumSize(largura, 28);
    return edit;
}

// No edit triggers, whole-row single selection and no focus. Clicking a grid therefore never takes
// the focus away from the active scan field. Rows start at a fixed alturaLinha pixels; the message
// grid later switches its rows to fit their contents.
QTableView* grade(int alturaLinha, const QColor& alternada)
{
    auto* view = new QTableView;
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setAlternatingRowColors(true);
    QPalette paleta = view->palette();
    paleta.setColor(QPalette::AlternateBase, alternada);
    view->setPalette(paleta);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(alturaLinha);
    return view;
}

// The bottom buttons take their pictures from the shared list by action name; the tip says what each does.
TKSButton* botao(const QString& texto, const QString& acao, int largura, const QString& dica)
{
    // Every bottom button refuses focus for the same reason as the grids: a click must leave the
    // focus in the scan field.
    auto* b = new TKSButton(texto);
    b->SetAction(acao);
    // The shared image list is attached only when the global data module exists; otherwise the
    // button is built without it.
    if (DmGlobal)
        b->SetImageList(&DmGlobal->imPadrao);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(dica);
    b->setMinimumWidth(largura);
    return b;
}

} // namespace

// Builds and wires every widget. Which field is enabled, the banner and the print list all start
// from the screen's current state, not from defaults.
TfrmConferencia::TfrmConferencia(TelaConferencia& tela, const QString& caminhoTela, QWidget* parent)
    : TfMdiChild(parent, caminhoTela, &tela.sistema()), m_tela(tela)
{
    setObjectName(QStringLiteral("frmConferencia"));
    setWindowTitle(kTituloTelaConferencia);
    resize(1073, 586);

    // Main area: tracking bar, order panel, item grid.
    m_edtRastNfe = campoLeitura(564, TelaConferencia::Campos::tamanhoRastNfe);
    auto* barraRastreio = new QHBoxLayout;
    barraRastreio->addWidget(rotulo(QStringLiteral("Rastreio/Chave NFe"), true));
    barraRastreio->addWidget(m_edtRastNfe);
    barraRastreio->addStretch();

    m_edtPedido = campoExibicao(145, true);
    m_edtPedEcom = campoExibicao(241, true);
    m_edtCliente = campoExibicao(564, true);
    m_edtTransp = campoExibicao(564, true);
    m_edtVolume = campoExibicao(145, true);
    m_edtPares = campoExibicao(145, true);
    auto* painelPedido = new QGridLayout;
    painelPedido->addWidget(rotulo(QStringLiteral("Pedido"), true), 0, 0);
    painelPedido->addWidget(m_edtPedido, 0, 1);
    painelPedido->addWidget(rotulo(QStringLiteral("Pedido Ecommerce"), true), 0, 2);
    painelPedido->addWidget(m_edtPedEcom, 0, 3);
    painelPedido->addWidget(rotulo(QStringLiteral("Cliente"), true), 1, 0);
    painelPedido->addWidget(m_edtCliente, 1, 1, 1, 3);
    painelPedido->addWidget(rotulo(QStringLiteral("Transportadora"), true), 2, 0);
    painelPedido->addWidget(m_edtTransp, 2, 1, 1, 3);
    painelPedido->addWidget(rotulo(QStringLiteral("Qtde Itens"), true), 3, 0);
    painelPedido->addWidget(m_edtVolume, 3, 1);
    painelPedido->addWidget(rotulo(QStringLiteral("Qtde Vendida"), true), 3, 2);
    painelPedido->addWidget(m_edtPares, 3, 3);
    // Column 4 holds no widget and takes all spare width. The labels and fields therefore stay
    // packed at the left at their minimum widths instead of spreading out.
    painelPedido->setColumnStretch(4, 1);

    m_dbgItens = grade(24, QColor(215, 255, 255));
    m_dbgItens->setFont(fonteNegrito(16));
    m_dbgItens->horizontalHeader()->setFont(fonteNegrito(16));
    m_dbgItens->horizontalHeader()->setFixedHeight(24);
    // Design sizes 737 × 272 and 287 × 276: the grids take what the window leaves and never push the bottom bar
    // off a small screen.
    m_modeloItens = new RecordSetModel(&tela.cdsItens(), this);
    // The order of this list matters: QTPED_IT and QTCONF sit at positions 5 and 6, the columns
    // handed to GradeItensDelegate below.
    m_modeloItens->setColumns({"PROD_IT", "DESC_PR", "PADRON_IT", "DESC_PP", "TAM_IT", "QTPED_IT", "QTCONF"},
                              {"Produto", "Descrição", "Padroniz.", "Descrição", "Tam", "Qtde", "Conf."});
    m_dbgItens->setModel(m_modeloItens);
    // The counted boxes of each line close the grid, so a line half counted shows how far it is.
    const int larguras[] = {80, 200, 80, 200, 50, 60, 60};
    // Seven columns, matching both the setColumns list and the larguras array.
    for (int c = 0; c < 7; ++c)
        m_dbgItens->setColumnWidth(c, larguras[c]);
    // Column 5 is the ordered quantity and column 6 the counted boxes. Reordering the columns
    // above means changing these two numbers too, or rows would turn green on the wrong
    // comparison.
    m_dbgItens->setItemDelegate(new GradeItensDelegate(5, 6, m_dbgItens));

    // The prints: what is being printed, and the prints of checked orders that did not go out, kept until they are
    // reprinted (F6) or dismissed (F8): keys a scanner never sends. Later scans never clear the list.
    m_lblImpressao = rotulo(QString(), true);
    m_lblImpressao->setObjectName(QStringLiteral("lblImpressao"));
    m_lblImpressao->setWordWrap(true);
    m_lstPendentes = new QListWidget;
    m_lstPendentes->setObjectName(QStringLiteral("lstPendentes"));
    m_lstPendentes->setFocusPolicy(Qt::NoFocus);
    m_lstPendentes->setWordWrap(true);
    m_lstPendentes->setFont(fonteNegrito(14));
    QPalette paletaPendentes = m_lstPendentes->palette();
    paletaPendentes.setColor(QPalette::Text, QColor(192, 0, 0));
    m_lstPendentes->setPalette(paletaPendentes);
    // Fixed at four lines of the list's own font plus 8 px for the frame. The list never grows
    // with the number of pending prints; extra entries scroll.
    m_lstPendentes->setFixedHeight(4 * QFontMetrics(m_lstPendentes->font()).lineSpacing() + 8);
    m_btnReimprimir = botao(QStringLiteral("F6 - Reimprimir"), QStringLiteral("IMPRIMIR"), 160,
                            QStringLiteral("Reimprime a impressão pendente escolhida na lista"));
    m_btnDispensar = botao(QStringLiteral("F8 - Dispensar"), QStringLiteral("EXCLUIR"), 160,
                           QStringLiteral("Tira da lista a impressão pendente escolhida, sem imprimir"));
    auto* botoesPendentes = new QVBoxLayout;
    botoesPendentes->addWidget(m_btnReimprimir);
    botoesPendentes->addWidget(m_btnDispensar);
    botoesPendentes->addStretch();
    auto* listaPendentes = new QHBoxLayout;
    listaPendentes->addWidget(m_lstPendentes, 1);
    listaPendentes->addLayout(botoesPendentes);

    auto* principal = new QVBoxLayout;
    principal->addLayout(barraRastreio);
    principal->addLayout(painelPedido);
    principal->addWidget(m_dbgItens, 1);
    principal->addWidget(m_lblImpressao);
    principal->addLayout(listaPendentes);

    // Right column: the unit-box scan.
    m_edtCxUnit = campoLeitura(288, TelaConferencia::Campos::tamanhoCxUnit);
    m_edtProduto = campoExibicao(288, false);
    m_edtPadron = campoExibicao(288, false);
    m_edtMarca = campoExibicao(195, false);
    m_edtTam = campoExibicao(88, false);
    m_dbgMensagens = grade(17, QColor(230, 255, 255));
    // The message grid needs at least 287 px; the group box holding it is fixed at 310 px.
    m_dbgMensagens->setMinimumWidth(287);
    m_modeloMensagens = new RecordSetModel(&tela.cdsConfCxUnit(), this);
    m_modeloMensagens->setColumns({"HORA", "MSG"}, {"Hora", "Mensagem"});
    m_dbgMensagens->setModel(m_modeloMensagens);
    // Every message whole: wrapped in its column, each row as high as its text.
    m_dbgMensagens->setColumnWidth(0, QFontMetrics(m_dbgMensagens->font()).horizontalAdvance(QStringLiteral("00:00:00")) + 10);
    m_dbgMensagens->horizontalHeader()->setStretchLastSection(true);
    m_dbgMensagens->setWordWrap(true);
    m_dbgMensagens->setTextElideMode(Qt::ElideNone);
    m_dbgMensagens->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_dbgMensagens->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_dbgMensagens->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* grupoCaixa = new QGroupBox(QStringLiteral(" Conferência Etiqueta Caixa Unitária "));
    // A fixed width keeps the right column the same size whatever the window's width; the main
    // area takes the change.
    grupoCaixa->setFixedWidth(310);
    auto* coluna = new QVBoxLayout(grupoCaixa);
    coluna->addWidget(rotulo(QStringLiteral("Código de Barras"), true));
    coluna->addWidget(m_edtCxUnit);
    coluna->addWidget(rotulo(QStringLiteral("Produto"), false));
    coluna->addWidget(m_edtProduto);
    coluna->addWidget(rotulo(QStringLiteral("Padronização"), false));
    coluna->addWidget(m_edtPadron);
    auto* marcaTam = new QGridLayout;
    marcaTam->addWidget(rotulo(QStringLiteral("Marca"), false), 0, 0);
    marcaTam->addWidget(rotulo(QStringLiteral("Tamanho"), false), 0, 1);
    marcaTam->addWidget(m_edtMarca, 1, 0);
    marcaTam->addWidget(m_edtTam, 1, 1);
    coluna->addLayout(marcaTam);
    coluna->addWidget(m_dbgMensagens, 1);

    // Bottom bar: banner and buttons.
    m_lblErro = new BannerAjustado(30, 11);
    m_lblErro->setObjectName(QStringLiteral("lblErro"));
    m_lblErro->setFont(fonteNegrito(30));
    m_lblErro->setAlignment(Qt::AlignCenter);
    m_lblErro->setAutoFillBackground(true);
    // Its own role: a child takes its parent's, and the screen's is the button face, which would cover the colour.
    m_lblErro->setBackgroundRole(QPalette::Window);
    m_lblVolumes = new QLabel;
    m_lblVolumes->setObjectName(QStringLiteral("lblVolumes"));
    m_lblVolumes->setFont(fonteNegrito(24));
    m_lblVolumes->setAlignment(Qt::AlignCenter);
    // The minimum width is measured on a three-digit sample. Counts up to that size therefore do
    // not make the bottom bar reflow as the count grows.
    m_lblVolumes->setMinimumWidth(QFontMetrics(m_lblVolumes->font()).horizontalAdvance(QStringLiteral("888 de 888 volumes")) + 16);
    m_btConsultaPedConf = botao(QStringLiteral("Consultar Pedidos Conferidos"), QStringLiteral("ABRIR_JANELA"), 293,
                                QStringLiteral("Lista os pedidos já conferidos (por data, pedido, rastreio ou chave), "
                                               "mostra se a etiqueta e o documento saíram e os reimprime."));
    m_btnDesistir = botao(QStringLiteral("F2 - Desistir"), QStringLiteral("DESISTIR"), 145,
                          QStringLiteral("Abandona a conferência do pedido na tela e volta a esperar um rastreio ou "
                                         "chave (F2)."));
    m_btnFechar = botao(QStringLiteral("F3 - Fechar"), QStringLiteral("FECHAR"), 145,
                        QStringLiteral("Fecha a estação (F3); com um pedido em conferência, pergunta antes."));
    // The checked-orders window; its statement runs on the connection of the screen's other statements.
    m_janelaPedidoConf = new JanelaPedidoConf(this, m_tela);
    auto* botoes = new QGridLayout;
    botoes->addWidget(m_btConsultaPedConf, 0, 0, 1, 2);
    botoes->addWidget(m_btnDesistir, 1, 0);
    botoes->addWidget(m_btnFechar, 1, 1);
    auto* barraInferior = new QHBoxLayout;
    barraInferior->addWidget(m_lblErro, 1);
    barraInferior->addWidget(m_lblVolumes);
    barraInferior->addLayout(botoes);

    auto* meio = new QHBoxLayout;
    meio->addLayout(principal, 1);
    meio->addWidget(grupoCaixa);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(meio, 1);
    auto* rodape = new QWidget;
    // A fixed 67 px footer: text changes in the banner or the count never change the height of the
    // layout. The middle area above takes all the remaining space.
    rodape->setFixedHeight(67);
    rodape->setLayout(barraInferior);
    barraInferior->setContentsMargins(0, 0, 0, 0);
    tudo->addWidget(rodape);

    // Tab goes only between the two scan fields; every display field and grid has NoFocus.
    setTabOrder(m_edtRastNfe, m_edtCxUnit);
    // The scan fields' focus and Enter, and keys typed into the main window while the screen is minimized to its
    // tile.
    qApp->installEventFilter(this);
    TratarEnterProprio(m_edtRastNfe);
    TratarEnterProprio(m_edtCxUnit);

    // textEdited fires only for edits made by the user, not for setText calls from mostrarCampos.
    // Copying the text back into campos therefore never feeds into itself.
    connect(m_edtRastNfe, &QLineEdit::textEdited, this, [this](const QString& t) { m_tela.campos.edtRastNfe = t; });
    connect(m_edtCxUnit, &QLineEdit::textEdited, this, [this](const QString& t) { m_tela.campos.edtCxUnit = t; });
    // executarMostrandoErro runs the screen's action, and the errors it catches go to the
    // application's error box.
    connect(m_btnDesistir, &QPushButton::clicked, this, [this] { executarMostrandoErro([this] { m_tela.btnDesistirClick(); }); });
    connect(m_btnFechar, &QPushButton::clicked, this, &TfrmConferencia::btnFecharClick);
    connect(m_btConsultaPedConf, &QPushButton::clicked, this, &TfrmConferencia::consultarPedidosConferidos);
    // Two slots on the same click, run in the order they were connected: first the outward
    // consultarPedidosConferidos signal, then the side window opens.
    connect(m_btConsultaPedConf, &QPushButton::clicked, m_janelaPedidoConf, &JanelaPedidoConf::btConsultaPedConfClick);
    // The screen's four notification signals are the only way its state reaches these widgets;
    // nothing polls.
    connect(&m_tela, &TelaConferencia::camposAlterados, this, &TfrmConferencia::mostrarCampos);
    connect(&m_tela, &TelaConferencia::bannerAlterado, this, &TfrmConferencia::mostrarBanner);
    connect(&m_tela, &TelaConferencia::leituraAlternada, this, &TfrmConferencia::mostrarLeitura);
    connect(&m_tela, &TelaConferencia::impressoesAlteradas, this, &TfrmConferencia::mostrarImpressoes);
    connect(m_btnReimprimir, &QPushButton::clicked, this, [this] {
        executarMostrandoErro([this] { m_tela.ReimprimirPendente(pendenteEscolhida()); });
    });
    connect(m_btnDispensar, &QPushButton::clicked, this, [this] {
        executarMostrandoErro([this] { m_tela.DispensarPendente(pendenteEscolhida()); });
    });

    // Initial state: the field that matches the screen's mode is enabled without selecting the
    // tracking text. Then the banner and the print list are drawn from whatever the screen already
    // holds.
    mostrarLeitura(m_tela.aguardandoPedido(), false);
    mostrarBanner();
    mostrarImpressoes();
}

void TfrmConferencia::btnFecharClick()
{
    // An order in the middle is asked about first; No is the default, so a scanner's Enter keeps the station open.
    // Closed or not, the journal keeps the order, and the next start offers to resume it.
    if (!m_tela.aguardandoPedido()
        && !MessageBoxes::current().confirmacao(
            QStringLiteral("O pedido %1 está em conferência (%2 lidos). Fechar a estação mesmo assim? Ao abrir de "
                           "novo, a conferência pode ser retomada.")
                .arg(m_tela.campos.edtPedido, m_tela.volumesConferidos()),
            MessageBoxes::PadraoNao))
        return;
    // The form does not close itself; whatever connects fecharSolicitado does the closing.
    emit fecharSolicitado();
}

void TfrmConferencia::showEvent(QShowEvent* event)
{
    TfMdiChild::showEvent(event);
    // The base class runs first, then the live scan field takes the focus with its text selected.
    focarLeitura();
}

bool TfrmConferencia::event(QEvent* event)
{
    // The window is active again (a box, a menu or another window closed): the scan goes to the scan field.
    if (event->type() == QEvent::WindowActivate && isVisible() && !campoHabilitado()->hasFocus())
        focarLeitura();
    // The event always continues to the base class; the refocus is only added to it.
    return TfMdiChild::event(event);
}

// The single rule for which scan field is live. mostrarLeitura enables and disables the two fields
// on the same condition, so this and the enabled field always agree.
QLineEdit* TfrmConferencia::campoHabilitado() const { return m_tela.aguardandoPedido() ? m_edtRastNfe : m_edtCxUnit; }

void TfrmConferencia::focarLeitura()
{
    QLineEdit* campo = campoHabilitado();
    campo->setFocus();
    // Selecting the whole text means the next scan replaces the previous code instead of being
    // appended to it.
    campo->selectAll();
}

bool TfrmConferencia::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the application, so it sees every object's events. The
    // minimized-window check runs first, for any target, and a key it takes is swallowed here.
    if (event->type() == QEvent::KeyPress && lerMinimizada(watched, static_cast<QKeyEvent*>(event)))
        return true;
    // Past this point, only the two scan fields are handled; everything else goes to the base
    // class.
    if (watched != m_edtRastNfe && watched != m_edtCxUnit)
        return TfMdiChild::eventFilter(watched, event);
    // Focus back in a scan field, for whatever reason: its own handling first, then its text selected whole.
    if (event->type() == QEvent::FocusIn) {
        auto* campo = static_cast<QLineEdit*>(watched);
        // The field's own handler is called directly, so its focus handling runs first and
        // selectAll comes after it. Returning true stops the event from being delivered a second
        // time, which could undo the selection.
        static_cast<QObject*>(campo)->event(event);
        campo->selectAll();
        return true;
    }
    // Only key presses continue.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(event);
    // Scanners end a code with Enter, or with a line feed when configured so.
    if (!teclaEnter(tecla->key(), tecla->text()))
        return false;
    // The text typed so far is the scan, whatever the model last saw.
    // An error the screen does not handle (a database one) goes to the default error box; the screen stays as
    // far as it got.
    if (watched == m_edtRastNfe && !m_edtRastNfe->text().isEmpty()) {
        // A non-empty Enter is consumed after the screen's handler runs, so the line edit itself
        // never sees that Enter.
        m_tela.campos.edtRastNfe = m_edtRastNfe->text();
        executarMostrandoErro([this] { m_tela.edtRastNfeKeyDown(); });
        return true;
    }
    if (watched == m_edtCxUnit && !m_edtCxUnit->text().isEmpty()) {
        m_tela.campos.edtCxUnit = m_edtCxUnit->text();
        executarMostrandoErro([this] { m_tela.edtCxUnitKeyDown(); });
        return true;
    }
    // Enter in an empty scan field, and any key that is not Enter, goes on to the field's normal
    // handling.
    return false;
}

bool TfrmConferencia::FormKeyDown(QKeyEvent* tecla)
{
    // The F keys act through the buttons' click(). A disabled button does nothing, so F6 and F8
    // are ignored while there is no pending print. Returns false for any other key, so the caller
    // can handle it.
    if (tecla->key() == Qt::Key_F2)
        m_btnDesistir->click();
    else if (tecla->key() == Qt::Key_F3)
        m_btnFechar->click();
    else if (tecla->key() == Qt::Key_F6)
        m_btnReimprimir->click();
    else if (tecla->key() == Qt::Key_F8)
        m_btnDispensar->click();
    else
        return false;
    return true;
}

int TfrmConferencia::pendenteEscolhida() const
{
    // The list is rebuilt from the screen's pending prints, so its row numbers are the screen's
    // indexes. An empty list gives -1, which goes unchanged to ReimprimirPendente or
    // DispensarPendente.
    if (m_lstPendentes->count() == 0)
        return -1;
    const int linha = m_lstPendentes->currentRow();
    // No row chosen returns the first entry. For example, with three pending prints and currentRow
    // -1, the result is 0.
    return linha >= 0 ? linha : 0;
}

void TfrmConferencia::mostrarImpressoes()
{
    // Read on every notification: the list is always rebuilt whole from the screen, never patched.
    const auto& pendentes = m_tela.impressoesPendentes();
    const QString andamento = m_tela.impressaoEmAndamento();
    // A print in progress takes priority over the pending count. For example, with nothing
    // printing and two pending prints, the label reads "...a escolhida): 2".
    m_lblImpressao->setText(!andamento.isEmpty() ? andamento
                            : pendentes.isEmpty()
                                ? QStringLiteral("Nenhuma impressão pendente")
                                : QStringLiteral("Impressões pendentes (F6 reimprime, F8 dispensa a escolhida): %1")
                                      .arg(pendentes.size()));
    // The chosen row is read before clear() and clamped back afterwards. For example, if row 4 was
    // chosen and the list comes back with 3 entries, row 2 is selected; with no row chosen (-1),
    // row 0 is selected.
    const int escolhida = m_lstPendentes->currentRow();
    m_lstPendentes->clear();
    for (const auto& p : pendentes)
        m_lstPendentes->addItem(QStringLiteral("%1  Pedido %2: %3 — %4")
                                    .arg(p.tempo.toString(QStringLiteral("hh:mm:ss")), p.pedido,
                                         p.passo == QLatin1String("ETIQUETA") ? QStringLiteral("etiqueta")
                                                                              : QStringLiteral("documento"),
                                         p.motivo));
    if (m_lstPendentes->count() > 0)
        m_lstPendentes->setCurrentRow(std::clamp(escolhida, 0, m_lstPendentes->count() - 1));
    // Both buttons, and therefore F6 and F8, are disabled whenever there is nothing pending.
    m_btnReimprimir->setEnabled(!pendentes.isEmpty());
    m_btnDispensar->setEnabled(!pendentes.isEmpty());
}

bool TfrmConferencia::lerMinimizada(QObject* destino, QKeyEvent* tecla)
{
    JanelaMdiChild* moldura = Moldura();
    auto* widget = qobject_cast<QWidget*>(destino);
    // A key is taken only when it carries text, targets a widget in the frame's own top-level
    // window, and this screen's frame is hidden, that is, minimized to its tile. Keys with no
    // text, such as F keys and Shift, are never taken.
    if (!moldura || moldura->isVisible() || !moldura->mdiArea() || !widget || tecla->text().isEmpty()
        || widget->window() != moldura->window())
        return false;
    // Keys into another screen of the frame are that screen's.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w) && !qobject_cast<TfrmFormJanelaMinimizada*>(w))
            return false;
    // Restores every minimized tile that holds this screen; tiles of other screens are left alone.
    for (QMdiSubWindow* janela : moldura->mdiArea()->subWindowList())
        if (auto* miniatura = qobject_cast<TfrmFormJanelaMinimizada*>(janela); miniatura && miniatura->Janela() == this)
            miniatura->Restaurar();
    // If restoring did not show the frame, the key is left to its original target.
    if (!moldura->isVisible())
        return false;
    focarLeitura();
    // A copy is sent because the original event is still being delivered to its own target, which
    // this filter blocks by returning true. The copy reaches the now-focused scan field at once,
    // so the first character of a scan is not lost.
    QKeyEvent copia(tecla->type(), tecla->key(), tecla->modifiers(), tecla->text(), tecla->isAutoRepeat(), tecla->count());
    QCoreApplication::sendEvent(campoHabilitado(), &copia);
    return true;
}

void TfrmConferencia::mostrarCampos()
{
    // Each edit is paired with its field in campos, so a new field needs only a new pair here.
    const TelaConferencia::Campos& c = m_tela.campos;
    const std::pair<QLineEdit*, const QString*> pares[] = {
        {m_edtRastNfe, &c.edtRastNfe}, {m_edtCxUnit, &c.edtCxUnit},   {m_edtPedido, &c.edtPedido},
        {m_edtPedEcom, &c.edtPedEcom}, {m_edtCliente, &c.edtCliente}, {m_edtTransp, &c.edtTransp},
        {m_edtVolume, &c.edtVolume},   {m_edtPares, &c.edtPares},     {m_edtProduto, &c.edtProduto},
        {m_edtPadron, &c.edtPadron},   {m_edtMarca, &c.edtMarca},     {m_edtTam, &c.edtTam},
    };
    for (const auto& [edit, texto] : pares)
        if (edit->text() != *texto)
            edit->setText(*texto);
    m_lblVolumes->setText(m_tela.volumesConferidos());
    // The newest scan message is kept in view; an empty grid is not scrolled.
    if (m_modeloMensagens->rowCount() > 0)
        m_dbgMensagens->scrollToBottom();
}

void TfrmConferencia::mostrarBanner()
{
    QPalette paleta = m_lblErro->palette();
    const QColor cor = m_tela.banner().cor();
    // An invalid colour means no status. The banner then takes the form's button-face colour and
    // blends in with the bar.
    paleta.setColor(QPalette::Window, cor.isValid() ? cor : palette().color(QPalette::Button));
    // White on the colours; a neutral note (what F2 did) in the window's own text colour.
    paleta.setColor(QPalette::WindowText, cor.isValid() ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    m_lblErro->setPalette(paleta);
    m_lblErro->setText(m_tela.banner().texto);
    // The tones that follow hold the screen: paint the banner now so the operator sees it while they play.
    m_lblErro->repaint();
}

void TfrmConferencia::mostrarLeitura(bool aguardandoPedido, bool selecionarRastreio)
{
    // Exactly one scan field is enabled at a time. setEnabled comes before setFocus because a
    // disabled line edit cannot take the focus.
    m_edtRastNfe->setEnabled(aguardandoPedido);
    m_edtCxUnit->setEnabled(!aguardandoPedido);
    QLineEdit* foco = aguardandoPedido ? m_edtRastNfe : m_edtCxUnit;
    foco->setFocus();
    // Only when asked: the tracking text is selected so the next scan replaces it.
    if (selecionarRastreio)
        m_edtRastNfe->selectAll();
}
