/*
 * Drives the check screen without its widgets. The constructor gives each statement its SQL,
 * builds the in-memory item list and message list, and routes the print thread's outcomes to
 * impressaoTerminada. FormCreate opens and locks the journal (unless definirDiario gave one),
 * loads the box owners from it, binds the statements to the system connection and reads the
 * configuration; it must run before any lookup. Banners pass through mostrar, which only keeps the
 * state while journalled scans are being replayed. Journal writes pass through registrarNoDiario,
 * which tells the box owners about every entry but writes replayed scans only once.
 */
#include "check/TelaConferencia.h"

#include "check/ConferenciaSql.h"
#include "check/DiarioConferencia.h"
#include "check/ExecutorImpressao.h"
#include "platform/dataset/FieldText.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/sound/BannerTones.h"
#include "startup/Sistema.h"

#include <QDateTime>

#include <utility>

TelaConferencia::TelaConferencia(TSistema& sistema, Tones& tons, QObject* parent)
    : QObject(parent), m_sistema(sistema), m_tons(tons), m_sqlPesquisa(std::make_unique<Query>()),
      m_sqlPed(std::make_unique<Query>()), m_sqlPedEmb(std::make_unique<Query>()), m_sqlItens(std::make_unique<Query>()),
      m_sqlCod(std::make_unique<Query>()),
      m_cdsItens(std::make_unique<RecordSet>()), m_cdsConfCxUnit(std::make_unique<RecordSet>())
{
    m_sqlPesquisa->setSql(ConferenciaSql::sqlPesquisa());
    m_sqlPed->setSql(ConferenciaSql::sqlPed);
    m_sqlPedEmb->setSql(ConferenciaSql::sqlPedEmb);
    m_sqlItens->setSql(ConferenciaSql::sqlItens);
    m_sqlCod->setSql(ConferenciaSql::sqlCod);
    // A box is read and closed; its text stays in the message list with its time.
    MessageBoxes::observar([this](const QString& texto) { anotarMensagem(QString(), texto); });

    // The item list: one row per product, standardization and size of the order, kits expanded.
    RecordSet& itens = *m_cdsItens;
    itens.addField({"PROD_IT", FieldType::String, 8, 0, 0, true});
    itens.addField({"PADRON_IT", FieldType::String, 5});
    itens.addField({"TAM_IT", FieldType::String, 2});
    itens.addField({"QTPED_IT", FieldType::Decimal, 0, 20, 4});
    itens.addField({"DESC_PR", FieldType::String, 100});
    itens.addField({"DESC_PP", FieldType::String, 100});
    itens.addField({"QTCONF", FieldType::Integer});
    itens.addField({"CONFERIDO", FieldType::String, 1});
    // Rows are kept ordered by product, standardization, size and checked flag, so a scanned box's
    // line is found by those values.
    itens.setIndexFieldNames(QStringLiteral("PROD_IT;PADRON_IT;TAM_IT;CONFERIDO"));
    // These two sums feed volumesConferidos; they recompute as QTCONF changes.
    itens.addAggregate(QStringLiteral("TOT_PEDIDO"), QStringLiteral("SUM(QTPED_IT)"));
    itens.addAggregate(QStringLiteral("TOT_CONFERIDO"), QStringLiteral("SUM(QTCONF)"));

    // The messages of the current order with their times (hh:mm:ss), in order: every banner's whole text, each
    // scan's with its code; the codes are also the memory of the codes already scanned.
    m_cdsConfCxUnit->addField({"HORA", FieldType::String, 8});
    m_cdsConfCxUnit->addField({"CODIGO", FieldType::String, 20});
    m_cdsConfCxUnit->addField({"MSG", FieldType::String, 1000});

    m_executor = std::make_unique<ExecutorImpressao>();
    // The thread reports each print's outcome through this signal, delivered to impressaoTerminada
    // on this object.
    connect(m_executor.get(), &ExecutorImpressao::terminado, this, &TelaConferencia::impressaoTerminada);
}

TelaConferencia::~TelaConferencia()
{
    // The print under way ends by itself (its port's limit, or the program's end) and its outcome is journalled;
    // the prints not started stay due in the journal, for the next start to list.
    m_encerrando = true;
    m_executor.reset();
    // Removes the observer set in the constructor, whose lambda captures `this`.
    MessageBoxes::observar({});
}

void TelaConferencia::definirDiario(std::unique_ptr<DiarioConferencia> diario)
{
    m_diario = std::move(diario);
    // Set even for a null journal: a null given here keeps the journal off, because FormCreate no
    // longer opens the station's own.
    m_diarioDefinido = true;
}

void TelaConferencia::registrarDoPedido(const QString& pedidoVenda, const char* evento, const QString& resultado,
                                        const QString& mensagem)
{
    // The journal entry takes its order from the screen's order field. The field is swapped for
    // `pedidoVenda` and restored afterwards, so an entry can name an order other than the one
    // shown.
    const QString pedidoNaTela = std::exchange(campos.edtPedido, pedidoVenda);
    registrarNoDiario(evento, resultado, mensagem);
    campos.edtPedido = pedidoNaTela;
}

DiarioConferencia::Entrada TelaConferencia::entradaDoDiario(const char* evento, const QString& resultado,
                                                            const QString& mensagem, const QString& leitura) const
{
    return {QDateTime(), QString::fromLatin1(evento), campos.edtPedido, resultado, mensagem, leitura};
}

void TelaConferencia::registrarNoDiario(const char* evento, const QString& resultado, const QString& mensagem,
                                        const QString& leitura)
{
    registrarNoDiario({entradaDoDiario(evento, resultado, mensagem, leitura)});
}

void TelaConferencia::registrarNoDiario(const QList<DiarioConferencia::Entrada>& entradas)
{
    QList<DiarioConferencia::Entrada> novas;
    for (const DiarioConferencia::Entrada& entrada : entradas) {
        // Every entry, replayed or not, updates the record of which order each box was counted
        // for.
        m_donosDasCaixas.anotar(entrada);
        // Journalled scans applied again are in the journal already.
        if (!m_reaplicando
            || (entrada.evento != QLatin1String(DiarioConferencia::Pedido)
                && entrada.evento != QLatin1String(DiarioConferencia::Caixa)))
            novas << entrada;
    }
    // Without a journal, or with only replayed scans, nothing is written; the box owners were
    // still updated above.
    if (!m_diario || novas.isEmpty())
        return;
    // The journal says where the entries went; when that is news (they went to the reserve, or nowhere), the
    // operator is told.
    const DiarioConferencia::Gravacao gravacao = m_diario->registrar(novas);
    if (!gravacao.aviso.isEmpty())
        MessageBoxes::current().erro(gravacao.aviso);
}

void TelaConferencia::FormCreate()
{
    // Only when definirDiario was never called.
    if (!m_diarioDefinido)
        m_diario = DiarioConferencia::daEstacao();
    // One writer per journal: a second station of this folder and workstation stops here.
    if (m_diario) {
        m_diario->bloquear();
        // Loaded after the lock, so the owners come from a journal no other station is appending
        // to.
        m_donosDasCaixas.carregar(*m_diario);
    }
    // All five statements share the system connection.
    for (Query* q : {m_sqlPesquisa.get(), m_sqlPed.get(), m_sqlPedEmb.get(), m_sqlItens.get(), m_sqlCod.get()})
        q->setConnection(m_sistema.Conexao);
    // Without a connection there is no shared read transaction.
    if (m_sistema.Conexao)
        m_leituras = std::make_unique<ReadTransaction>(*m_sistema.Conexao);

    // Only these three exact texts choose a print mode; any other value, empty included, means no
    // printing.
    const QString etiqueta = m_sistema.LerParametro(QStringLiteral("CONF_ITENS_PEDIDO"), QStringLiteral("ETIQUETA_A_IMPRIMIR"));
    if (etiqueta == QLatin1String("ETIQUETA"))
        FModoImpressao = miEtiqueta;
    else if (etiqueta == QLatin1String("DOCUMENTO"))
        FModoImpressao = miDocumento;
    else if (etiqueta == QLatin1String("ETIQUETA/DOCUMENTO"))
        FModoImpressao = miEtiquetaDocumento;
    else
        FModoImpressao = miNenhum;
    FCodRelatorio = m_sistema.LerParametroInteiro(QStringLiteral("CONF_ITENS_PEDIDO"), QStringLiteral("CODRELATORIO_A_IMPRIMIR"));
    FGerarDupXmlAVista = m_sistema.LerParametro(QStringLiteral("EMISNOTA"), QStringLiteral("GERAR_DUP_XML_NF_AVISTA"));
    // Read once here; reprints read the file again through portaImpressaoConfigurada, so a port
    // corrected later is used by them.
    FPortaImpressao = portaImpressaoConfigurada();
    // Only an exact "S" turns this on; "s", "N" or empty leave it off.
    FBiparEmbarque = m_sistema.LerParametro(QStringLiteral("CONF_ITENS_PEDIDO"), QStringLiteral("BIPAR_EMBARQUE_NOTAFISCAL"))
                     == QLatin1String("S");
    FValidarPedidoCliente =
        m_sistema.LerParametro(QStringLiteral("ATU_EMBARQUE_NF"), QStringLiteral("VALIDAR_NUMERO_PEDIDO_CLIENTE"))
        == QLatin1String("S");
}

QString TelaConferencia::portaImpressaoConfigurada()
{
    // LPT1 when the file or the key is absent.
    return IniFile(caminhoParametrosIni()).readString("ETIQUETAS", "PORTA_IMPRESSAO", "LPT1");
}

void TelaConferencia::FormShow()
{
    // Every field text goes back to empty.
    campos = Campos();
    LimparMensagem();
    emit camposAlterados();
}

void TelaConferencia::LimparMensagem()
{
    m_banner = Banner();
    emit bannerAlterado();
}

void TelaConferencia::mostrar(Banner::Tipo tipo, const QString& texto)
{
    m_banner = Banner{tipo, texto};
    // While replaying, the banner is kept for the final summary, but no signal is sent and no tone
    // plays.
    if (m_reaplicando)
        return;
    // Emitted before the tones, so the widget repaints before the sound.
    emit bannerAlterado();
    if (tipo == Banner::Tipo::Sucesso)
        tocarSucesso(m_tons);
    else
        tocarErro(m_tons);
}

void TelaConferencia::MostrarSucesso(const QString& texto)
{
    // Replayed scans add nothing to the message list.
    if (!m_reaplicando)
        anotarMensagem(QString(), texto);
    mostrar(Banner::Tipo::Sucesso, texto);
}

void TelaConferencia::MostrarErro(const QString& texto)
{
    if (!m_reaplicando)
        anotarMensagem(QString(), texto);
    mostrar(Banner::Tipo::Erro, texto);
}

void TelaConferencia::AlternarLeitura(bool aguardandoPedido)
{
    m_aguardandoPedido = aguardandoPedido;
    // The tracking field's text is selected exactly when the screen waits for an order.
    emit leituraAlternada(aguardandoPedido, aguardandoPedido);
}

void TelaConferencia::LimparPedido()
{
    campos.edtPedido.clear();
    campos.edtPedEcom.clear();
    campos.edtCliente.clear();
    campos.edtTransp.clear();
    campos.edtVolume.clear();
    campos.edtPares.clear();
    // With the item list closed, volumesConferidos returns empty.
    m_cdsItens->close();
    emit camposAlterados();
}

QString TelaConferencia::volumesConferidos() const
{
    if (!m_cdsItens->isActive())
        return QString();
    // A sum over no rows (an order whose lines are all cancelled) is empty: none.
    const auto total = [this](const char* agregado) {
        // With 3 boxes counted of 5 ordered this gives "3 de 5 volumes"; with every line cancelled
        // both sums are empty, giving "0 de 0 volumes".
        const QString texto = valueText(m_cdsItens->aggregate(QString::fromLatin1(agregado)), DecimalDigits::Significant);
        return texto.isEmpty() ? QStringLiteral("0") : texto;
    };
    return QStringLiteral("%1 de %2 volumes").arg(total("TOT_CONFERIDO"), total("TOT_PEDIDO"));
}

void TelaConferencia::edtRastNfeKeyDown()
{
    // Enter is ignored while unit boxes are being scanned or when the tracking field is empty.
    if (!m_aguardandoPedido || campos.edtRastNfe.isEmpty())
        return;
    // Completions in doubt are settled before the new lookup, without asking.
    if (!m_conclusoesEmDuvida.isEmpty())
        resolverConclusoesEmDuvida(true);
    // Copied before the lookup so the journal entry records the text as scanned, whatever the
    // lookup does to the field.
    const QString lido = campos.edtRastNfe;
    try {
        PesquisarPedido();
    } catch (const DbError& erro) {
        // The database did not answer the lookup: the operator scans again once it does.
        registrarNoDiario(DiarioConferencia::Pedido, QStringLiteral("SEM_BANCO"), erro.message(), lido);
        MostrarErro(erro.message());
        campos.edtRastNfe.clear();
        emit camposAlterados();
    }
}

QString TelaConferencia::mensagemJaConferido(const QString& pedidoVenda, const QVariant& conferidoEm)
{
    // The stamp is shown as day/month/two-digit year and hours:minutes.
    return QStringLiteral("Pedido ") + pedidoVenda + QStringLiteral(" já conferido em ")
           + conferidoEm.toDateTime().toString(QStringLiteral("dd/MM/yy hh:mm"));
}

QString TelaConferencia::valorPed(const char* coluna) const
{
    // A column of the loaded order's row, as text with only significant decimals.
    return valueText(m_sqlPed->value(QString::fromLatin1(coluna)), DecimalDigits::Significant);
}
