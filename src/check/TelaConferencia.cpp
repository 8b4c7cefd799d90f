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
#include "platform/text/Win1252.h"
#include "startup/Sistema.h"

#include <QDateTime>
#include <algorithm>

#include <string_view>
#include <utility>

TelaConferencia::TelaConferencia(TSistema& sistema, Tones& tons, QObject* parent)
    : QObject(parent), m_sistema(sistema), m_tons(tons), m_sqlPed(std::make_unique<Query>()),
      m_sqlPedEmb(std::make_unique<Query>()), m_sqlCod(std::make_unique<Query>()),
      m_cdsItens(std::make_unique<RecordSet>()), m_cdsConfCxUnit(std::make_unique<RecordSet>())
{
    m_sqlPed->setSql(ConferenciaSql::sqlPed);
    m_sqlPedEmb->setSql(ConferenciaSql::sqlPedEmb);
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
    itens.setIndexFieldNames(QStringLiteral("PROD_IT;PADRON_IT;TAM_IT;CONFERIDO"));
    itens.addAggregate(QStringLiteral("TOT_PEDIDO"), QStringLiteral("SUM(QTPED_IT)"));
    itens.addAggregate(QStringLiteral("TOT_CONFERIDO"), QStringLiteral("SUM(QTCONF)"));

    // The messages of the current order with their times (hh:mm:ss), in order: every banner's whole text, each
    // scan's with its code; the codes are also the memory of the codes already scanned.
    m_cdsConfCxUnit->addField({"HORA", FieldType::String, 8});
    m_cdsConfCxUnit->addField({"CODIGO", FieldType::String, 20});
    m_cdsConfCxUnit->addField({"MSG", FieldType::String, 1000});

    m_executor = std::make_unique<ExecutorImpressao>();
    connect(m_executor.get(), &ExecutorImpressao::terminado, this, &TelaConferencia::impressaoTerminada);
}

TelaConferencia::~TelaConferencia()
{
    // The print under way ends by itself (its port's limit, or the program's end) and its outcome is journalled;
    // the prints not started stay due in the journal, for the next start to list.
    m_encerrando = true;
    m_executor.reset();
    MessageBoxes::observar({});
}

void TelaConferencia::definirDiario(std::unique_ptr<DiarioConferencia> diario)
{
    m_diario = std::move(diario);
    m_diarioDefinido = true;
}

void TelaConferencia::registrarDoPedido(const QString& pedidoVenda, const char* evento, const QString& resultado,
                                        const QString& mensagem)
{
    const QString pedidoNaTela = std::exchange(campos.edtPedido, pedidoVenda);
    registrarNoDiario(evento, resultado, mensagem);
    campos.edtPedido = pedidoNaTela;
}

void TelaConferencia::registrarNoDiario(const char* evento, const QString& resultado, const QString& mensagem,
                                        const QString& leitura)
{
    // Journalled scans applied again are in the journal already. The names are compared as texts: two copies of
    // one literal need not share an address (the sanitizer build keeps each apart).
    const std::string_view nome(evento);
    const bool repetida = m_reaplicando && (nome == DiarioConferencia::Pedido || nome == DiarioConferencia::Caixa);
    const DiarioConferencia::Entrada entrada{QDateTime(), QString::fromLatin1(evento), campos.edtPedido, resultado,
                                             mensagem, leitura};
    m_donosDasCaixas.anotar(entrada);
    if (!m_diario || repetida)
        return;
    // The journal says where the entry went; when that is news (it went to the reserve, or nowhere), the
    // operator is told.
    const DiarioConferencia::Gravacao gravacao = m_diario->registrar(entrada);
    if (!gravacao.aviso.isEmpty())
        MessageBoxes::current().erro(gravacao.aviso);
}

void TelaConferencia::FormCreate()
{
    if (!m_diarioDefinido)
        m_diario = DiarioConferencia::daEstacao();
    // One writer per journal: a second station of this folder and workstation stops here.
    if (m_diario) {
        m_diario->bloquear();
        m_donosDasCaixas.carregar(*m_diario);
    }
    for (Query* q : {m_sqlPed.get(), m_sqlPedEmb.get(), m_sqlCod.get()})
        q->setConnection(m_sistema.Conexao);
    if (m_sistema.Conexao)
        m_leituras = std::make_unique<ReadTransaction>(*m_sistema.Conexao);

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
    FPortaImpressao = portaImpressaoConfigurada();
    FBiparEmbarque = m_sistema.LerParametro(QStringLiteral("CONF_ITENS_PEDIDO"), QStringLiteral("BIPAR_EMBARQUE_NOTAFISCAL"))
                     == QLatin1String("S");
    FValidarPedidoCliente =
        m_sistema.LerParametro(QStringLiteral("ATU_EMBARQUE_NF"), QStringLiteral("VALIDAR_NUMERO_PEDIDO_CLIENTE"))
        == QLatin1String("S");
}

QString TelaConferencia::portaImpressaoConfigurada()
{
    return IniFile(caminhoParametrosIni()).readString("ETIQUETAS", "PORTA_IMPRESSAO", "LPT1");
}

void TelaConferencia::FormShow()
{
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
    if (m_reaplicando)
        return;
    emit bannerAlterado();
    if (tipo == Banner::Tipo::Sucesso)
        tocarSucesso(m_tons);
    else
        tocarErro(m_tons);
}

void TelaConferencia::MostrarSucesso(const QString& texto)
{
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
    m_cdsItens->close();
    emit camposAlterados();
}

QString TelaConferencia::volumesConferidos() const
{
    if (!m_cdsItens->isActive())
        return QString();
    // A sum over no rows (an order whose lines are all cancelled) is empty: none.
    const auto total = [this](const char* agregado) {
        const QString texto = valueText(m_cdsItens->aggregate(QString::fromLatin1(agregado)), DecimalDigits::Significant);
        return texto.isEmpty() ? QStringLiteral("0") : texto;
    };
    return QStringLiteral("%1 de %2 volumes").arg(total("TOT_CONFERIDO"), total("TOT_PEDIDO"));
}

void TelaConferencia::edtRastNfeKeyDown()
{
    if (!m_aguardandoPedido || campos.edtRastNfe.isEmpty())
        return;
    if (!m_conclusoesEmDuvida.isEmpty())
        resolverConclusoesEmDuvida(true);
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
    return QStringLiteral("Pedido ") + pedidoVenda + QStringLiteral(" já conferido em ")
           + conferidoEm.toDateTime().toString(QStringLiteral("dd/MM/yy hh:mm"));
}

QString TelaConferencia::valorPed(const char* coluna) const
{
    return valueText(m_sqlPed->value(QString::fromLatin1(coluna)), DecimalDigits::Significant);
}

namespace {

// Blanks and control characters around a scanned code are the scanner's, not the code's.
QString semBrancosEControles(const QString& texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= ' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= ' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Tracking numbers and NF-e keys are printable text of the database's code page: a code holding a control
// character or a character the code page lacks is no order's, and the database could not even compare it.
bool podeSerDeUmPedido(const QString& codigo)
{
    return std::all_of(codigo.begin(), codigo.end(),
                       [](QChar c) { return c.isPrint() && (win1252Code(c) != '?' || c == u'?'); });
}

} // namespace

bool TelaConferencia::PesquisarPedido()
{
    LimparPedido();
    LimparConferencia();
    m_sqlPed->close();
    const QString codigo = semBrancosEControles(campos.edtRastNfe);
    m_sqlPed->setParam(QStringLiteral("CODIGO"), codigo);
    if (podeSerDeUmPedido(codigo))
        m_sqlPed->open();   // otherwise it stays closed, and empty

    const QString lido = campos.edtRastNfe;
    auto recusar = [&](const QString& mensagem, const char* tipo) {
        campos.edtPedido = m_sqlPed->isEmpty() ? QString() : valorPed("NUM_PEDVENDA_PE");
        registrarNoDiario(DiarioConferencia::Pedido, QString::fromLatin1(tipo), mensagem, lido);
        campos.edtPedido.clear();
        MostrarErro(mensagem);
        campos.edtRastNfe.clear();
        emit camposAlterados();
        return false;
    };

    if (m_sqlPed->isEmpty())
        return recusar(QStringLiteral("Pedido não encontrado para conferência"), "NAO_ENCONTRADO");
    const QString pedidoVenda = valorPed("NUM_PEDVENDA_PE");
    const QVariant conferidoEm = m_sqlPed->value(QStringLiteral("DTCONFITENS_PV"));
    if (!conferidoEm.isNull())
        return recusar(mensagemJaConferido(pedidoVenda, conferidoEm), "JA_CONFERIDO");
    if (valorPed("NUMNOTA_NP").isEmpty())
        return recusar(QStringLiteral("Pedido ") + pedidoVenda + QStringLiteral(" ainda não foi faturado"), "NAO_FATURADO");
    if (valorPed("ETIQ_CONTEUDO_PE").isEmpty())
        return recusar(QStringLiteral("Pedido ") + pedidoVenda + QStringLiteral(" sem etiqueta de rastreio"), "SEM_ETIQUETA");
    if (FBiparEmbarque) {
        if (!m_sqlPed->value(QStringLiteral("DT_EMBARQUE_EM")).isNull())
            return recusar(QStringLiteral("Pedido com N.F. ") + valorPed("FILIAL_NP") + '-' + valorPed("NUMNOTA_NP") + '-'
                           + valorPed("SERIENOTA_NP") + QStringLiteral(" já EMBARCADA"), "NF_EMBARCADA");
        // Asked only when its answer can refuse the order.
        if (FValidarPedidoCliente && !PedidoClienteNaoEmbarcado(valorPed("NUM_PEDIDO_PE"), pedidoVenda))
            return recusar(QStringLiteral("Pedido ") + valorPed("NUM_PEDIDO_PE") + QStringLiteral(" já EMBARCADO na N.F ")
                           + valueText(m_sqlPedEmb->value(QStringLiteral("FILIAL_EM"))) + '-'
                           + valueText(m_sqlPedEmb->value(QStringLiteral("DOCTO_EM"))) + '-'
                           + valueText(m_sqlPedEmb->value(QStringLiteral("SERIE_EM"))),
                           "PEDIDO_EMBARCADO");
    }
    CarregarItens();
    if (m_cdsItens->isEmpty())
        return recusar(QStringLiteral("Pedido ") + pedidoVenda + QStringLiteral(" não possui itens para conferência"), "SEM_ITENS");

    campos.edtPedido = pedidoVenda;
    campos.edtPedEcom = valorPed("NUM_PEDIDO_PE");
    campos.edtCliente = valorPed("NOME_CLI_PE");
    campos.edtTransp = valorPed("NOME");
    campos.edtVolume = valorPed("QTDE_ITENS");
    campos.edtPares = valorPed("QTDE_VENDIDA");
    emit camposAlterados();
    registrarNoDiario(DiarioConferencia::Pedido, QStringLiteral("OK"),
                      valueText(m_cdsItens->aggregate(QStringLiteral("TOT_PEDIDO")), DecimalDigits::Significant), lido);
    LimparMensagem();
    AlternarLeitura(false);
    return true;
}

bool TelaConferencia::PedidoClienteNaoEmbarcado(const QString& pedidoCliente, const QString& pedidoVenda)
{
    m_sqlPedEmb->close();
    m_sqlPedEmb->setParam(QStringLiteral("PEDCLI"), pedidoCliente);
    m_sqlPedEmb->setParam(QStringLiteral("PED"), pedidoVenda);
    m_sqlPedEmb->open();
    m_sqlPedEmb->first();
    return m_sqlPedEmb->isEmpty();
}

void TelaConferencia::CarregarItens()
{
    m_cdsItens->close();
    Query sqlItens(m_sistema.Conexao);
    sqlItens.setSql(ConferenciaSql::sqlItens);
    sqlItens.setParam(QStringLiteral("PED"), valorPed("NUM_PEDVENDA_PE"));
    sqlItens.open();

    RecordSet& itens = *m_cdsItens;
    itens.setLogChanges(false);
    itens.fillFrom(sqlItens); // QTCONF, counted only in memory, starts empty
    itens.first();
    emit camposAlterados();
}
