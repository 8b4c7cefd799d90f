/*
 * Lists the sales orders whose items were checked and derives shift figures from that list. A
 * search turns the filter into extra WHERE lines appended to a fixed select. A typed or scanned
 * code is first resolved to order numbers through PedidosDoCodigo. The same lines restrict a
 * second query that sums the units, so both cover the same orders. The rows are copied into
 * cdsPedConf, which figuras walks in check-time order. Each search starts with FecharLista, so a
 * failed search leaves neither old rows nor an old units total.
 */
#include "check/PedidosConferidos.h"

#include "platform/dataset/FieldText.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Query.h"
#include "platform/db/SqlParameters.h"
#include "routines/Datas.h"
#include "routines/GravaSQL.h"

#include <QStringList>

namespace {

// The invoices of the listed order, for the columns and filters that read them.
#define NOTAS_DO_PEDIDO                                                                                                \
    "FROM NOTASAI N INNER JOIN NOTASAI_PEDVEND NP ON N.FILIAL_NS = NP.FILIAL_NP AND N.DOCTO_NS = NP.NUMNOTA_NP AND "   \
    "N.SERIE_NS = NP.SERIENOTA_NP WHERE NP.NUMPED_NP = P.NUM_PV"
// Kept as separate lines so filter lines and the ORDER BY can be appended as list elements. Every
// filter line is appended to both this select and kSelectVolumes, which also aliases PEDVENDA as
// P, so filters may only name columns that both statements resolve.
const QStringList kSelectPedConf = {
    QStringLiteral("SELECT P.NUM_PV, P.NUMPEDCLI_PV, P.CODCLI_PV, (SELECT C.NOME_CL FROM CLIENTE C WHERE C.COD_CL = "
                   "P.CODCLI_PV), P.EMISSAO_PV, P.DTCONFITENS_PV,"),
    QStringLiteral("(SELECT FIRST 1 N.CHAVE_NFE_NS " NOTAS_DO_PEDIDO ") CHAVE_NFE_NS,"),
    // When the label and the document were sent: the stamps the completion writes on the order's invoice.
    QStringLiteral("(SELECT MAX(N.DTIMP_ETIQUETA_NS) " NOTAS_DO_PEDIDO ") DTIMP_ETIQUETA_NS,"),
    QStringLiteral("(SELECT MAX(N.DTEMIS_DANFE_NS) " NOTAS_DO_PEDIDO ") DTEMIS_DANFE_NS"),
    QStringLiteral("FROM PEDVENDA P WHERE P.DTCONFITENS_PV IS NOT NULL"),
};
// Bound as parameters, unlike the order-number filters, which are written in as literals.
const QString kFiltroDataIni = QStringLiteral("AND DTCONFITENS_PV >= :DT_CONF_INI");
const QString kFiltroDataFim = QStringLiteral("AND DTCONFITENS_PV <= :DT_CONF_FIM");
const QString kFiltroPedEcommerce = QStringLiteral("AND NUMPEDCLI_PV = ");
// Closed with ')' after the comma-joined list of quoted order numbers.
const QString kFiltroPedidos = QStringLiteral("AND P.NUM_PV IN (");
// MAX over no invoices, or over invoices all without the stamp, is NULL. An order with no invoice
// therefore also counts as pending.
const QString kEtiquetaPendente = QStringLiteral("(SELECT MAX(N.DTIMP_ETIQUETA_NS) " NOTAS_DO_PEDIDO ") IS NULL");
const QString kDocumentoPendente = QStringLiteral("(SELECT MAX(N.DTEMIS_DANFE_NS) " NOTAS_DO_PEDIDO ") IS NULL");
// The orders of a scanned or typed code, through the lookup's indexes: a search by code never reads every checked
// order.
const QStringList kPedidosDoCodigo = {
    QStringLiteral("SELECT EP.NUM_PEDVENDA_PE FROM E_PEDIDOS EP WHERE UPPER(EP.TRACKING_NUMBER_PE) = :RASTREIO OR "
                   "UPPER(LEFT(EP.TRACKING_NUMBER_PE, 15)) = :RASTREIO OR EP.CHAVE_NFE_PE = :CHAVE"),
    QStringLiteral("UNION"),
    QStringLiteral("SELECT NP.NUMPED_NP FROM NOTASAI N INNER JOIN NOTASAI_PEDVEND NP ON N.FILIAL_NS = NP.FILIAL_NP AND "
                   "N.DOCTO_NS = NP.NUMNOTA_NP AND N.SERIE_NS = NP.SERIENOTA_NP WHERE N.CHAVE_NFE_NS = :CHAVE"),
};
const QString kOrdem = QStringLiteral("ORDER BY P.DTCONFITENS_PV");
// The units sold of the same orders, for the shift figures: the lines the check counts (not cancelled).
const QStringList kSelectVolumes = {
    QStringLiteral("SELECT SUM(IG.QTPED_IT) FROM PEDVENDA P INNER JOIN ITENSPV I ON I.PEDIDO_IT = P.NUM_PV"),
    QStringLiteral("INNER JOIN ITENSPVGRADE IG ON IG.PEDIDO_IT = I.PEDIDO_IT AND IG.ITEM_IT = I.ITEM_IT"),
    QStringLiteral("WHERE P.DTCONFITENS_PV IS NOT NULL AND I.STATUS_IT IS DISTINCT FROM 'C' AND I.SIT_IT <> 'C'"),
};

} // namespace

// The columns are declared before any search, so cdsPedConf has its fields even when createDataSet
// builds it empty for a search that cannot match.
PedidosConferidos::PedidosConferidos(Connection* conexao)
    : m_sqlPedConf(std::make_unique<Query>(conexao)), m_cdsPedConf(std::make_unique<RecordSet>())
{
    RecordSet& lista = *m_cdsPedConf;
    lista.addField({"DTCONFITENS_PV", FieldType::DateTime});
    lista.addField({"NUM_PV", FieldType::String, 8, 0, 0, true});
    lista.addField({"NUMPEDCLI_PV", FieldType::String, 50});
    lista.addField({"EMISSAO_PV", FieldType::DateTime, 0, 0, 0, true});
    lista.addField({"CHAVE_NFE_NS", FieldType::String, 45});
    lista.addField({"CODCLI_PV", FieldType::Integer, 0, 0, 0, true});
    lista.addField({"NOME_CL", FieldType::String, 60});
    lista.addField({"DTIMP_ETIQUETA_NS", FieldType::DateTime});
    lista.addField({"DTEMIS_DANFE_NS", FieldType::DateTime});
}

PedidosConferidos::~PedidosConferidos() = default;

void PedidosConferidos::setConnection(Connection* conexao) { m_sqlPedConf->setConnection(conexao); }

void PedidosConferidos::FecharLista()
{
    m_cdsPedConf->close();
    // Reset together with the list, so figuras never pairs an old units total with a new list.
    m_volumes = 0;
}

// For example, one day with checks at 08:00, 09:00 and 10:00 and a second day with 14:00 and 14:30
// gives 7200 + 1800 = 9000 seconds. Five orders then give 5 × 3600 / 9000 = 2.0 orders per hour. A
// day with a single check adds 0.
FigurasTurno PedidosConferidos::figuras() const
{
    FigurasTurno figuras;
    RecordSet& lista = *m_cdsPedConf;
    if (!lista.isActive())
        return figuras;
    figuras.pedidos = lista.recordCount();
    figuras.volumes = m_volumes;
    // The list is in check order: each day's first and last rows bound the time worked that day.
    const int atual = lista.recNo();
    qint64 segundos = 0;
    QDateTime inicioDoDia, anterior;
    for (lista.first(); !lista.eof(); lista.next()) {
        const QDateTime conferido = lista.value(QStringLiteral("DTCONFITENS_PV")).toDateTime();
        // Rows of one day are contiguous because the select orders by DTCONFITENS_PV. A change of
        // calendar date closes the previous day's span.
        if (!inicioDoDia.isValid() || conferido.date() != inicioDoDia.date()) {
            if (inicioDoDia.isValid())
                segundos += inicioDoDia.secsTo(anterior);
            inicioDoDia = conferido;
        }
        anterior = conferido;
    }
    if (inicioDoDia.isValid())
        segundos += inicioDoDia.secsTo(anterior);
    lista.setRecNo(atual);
    // When no day has two checks at different times, segundos stays 0 and pedidosPorHora stays
    // empty instead of dividing by zero.
    if (segundos > 0)
        figuras.pedidosPorHora = figuras.pedidos * 3600.0 / double(segundos);
    return figuras;
}

void PedidosConferidos::PesquisarPedidosConferidos(const FiltroPedidosConferidos& filtro)
{
    FecharLista();
    QStringList linhas;
    QVariantMap parametros;
    if (filtro.dtConfIni.isValid()) {
        linhas << kFiltroDataIni;
        parametros.insert(QStringLiteral("DT_CONF_INI"), dataHoraSQL(QDateTime(filtro.dtConfIni, QTime(0, 0)), 0, 0, 0));
    }
    if (filtro.dtConfFim.isValid()) {
        linhas << kFiltroDataFim;
        parametros.insert(QStringLiteral("DT_CONF_FIM"), dataHoraSQL(QDateTime(filtro.dtConfFim, QTime(0, 0)), 23, 59, 59));
    }
    if (!filtro.pedEcommerce.isEmpty())
        linhas << kFiltroPedEcommerce + literalSql(filtro.pedEcommerce);
    bool nenhumPedido = false;
    // A code matching no order becomes IN (NULL), which no row satisfies. The search then returns
    // nothing instead of ignoring the filter.
    if (!filtro.chaveNFe.trimmed().isEmpty()) {
        QStringList pedidos = PedidosDoCodigo(filtro.chaveNFe);
        for (QString& pedido : pedidos)
            pedido = literalSql(pedido);
        if (pedidos.isEmpty())
            pedidos << QStringLiteral("NULL");   // no order has the code
        linhas << kFiltroPedidos + pedidos.join(QStringLiteral(", ")) + u')';
    }
    // An order passes when any due step lacks its stamp, since the conditions are joined with OR.
    // With neither step due, the search is answered empty without touching the database.
    if (filtro.soPendentes) {
        QStringList pendentes;
        if (filtro.etiquetaDevida)
            pendentes << kEtiquetaPendente;
        if (filtro.documentoDevido)
            pendentes << kDocumentoPendente;
        // Nothing due: nothing can be pending.
        nenhumPedido = pendentes.isEmpty();
        if (!nenhumPedido)
            linhas << QStringLiteral("AND (") + pendentes.join(QStringLiteral(" OR ")) + u')';
    }

    Query& consulta = *m_sqlPedConf;
    consulta.close();
    consulta.setSql(kSelectPedConf + linhas + QStringList{kOrdem});
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        consulta.setParam(it.key(), it.value());
    // The statement is set and dumped even for a search that will not run, so the dump always
    // shows the last search.
    gravaSQL(consulta, QStringLiteral("sqlPedConf"));
    // An active but empty list, with m_volumes left at the 0 that FecharLista set.
    if (nenhumPedido) {
        m_cdsPedConf->createDataSet();
        return;
    }

    // Runs before the list is opened, with the same filter lines and parameters, so the sum covers
    // exactly the orders listed.
    Query volumes(consulta.connection());
    volumes.setSql(kSelectVolumes + linhas);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        volumes.setParam(it.key(), it.value());
    volumes.open();
    const qint64 totalVolumes = volumes.isEmpty() ? 0 : valueWholePart(volumes.value(0));

    consulta.open();
    m_cdsPedConf->fillFrom(consulta);
    consulta.close();
    // Set only after the list is filled. An exception from either query leaves it at 0.
    m_volumes = totalVolumes;
}

// `rastreio` is the code trimmed and upper-cased. `chave` keeps only its digits, so a key typed
// with spaces or dots still matches. For example, " ab12 " gives "AB12" and "12". The UNION drops
// order numbers found by both lookups.
QStringList PedidosConferidos::PedidosDoCodigo(const QString& codigo)
{
    const QString rastreio = codigo.trimmed().toUpper();
    QString chave;
    for (QChar c : codigo)
        if (c >= u'0' && c <= u'9')
            chave += c;
    Query consulta(m_sqlPedConf->connection());
    consulta.setSql(kPedidosDoCodigo);
    consulta.setParam(QStringLiteral("RASTREIO"), rastreio);
    // Without digits there is no key to compare: null matches no row.
    consulta.setParam(QStringLiteral("CHAVE"), chave.isEmpty() ? QVariant() : QVariant(chave));
    consulta.open();
    QStringList pedidos;
    for (; !consulta.eof(); consulta.next())
        pedidos << consulta.value(0).toString();
    return pedidos;
}
