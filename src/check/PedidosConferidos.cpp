#include "check/PedidosConferidos.h"

#include "platform/dataset/FieldText.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Query.h"
#include "platform/db/SqlParameters.h"
#include "routines/Datas.h"
#include "routines/GravaSQL.h"

#include <QStringList>

namespace {

const QStringList kSelectPedConf = {
    QStringLiteral("SELECT P.NUM_PV, P.NUMPEDCLI_PV, P.CODCLI_PV, (SELECT C.NOME_CL FROM CLIENTE C WHERE C.COD_CL = "
                   "P.CODCLI_PV), P.EMISSAO_PV, P.DTCONFITENS_PV,"),
    QStringLiteral("(SELECT FIRST 1 N.CHAVE_NFE_NS FROM NOTASAI N INNER JOIN NOTASAI_PEDVEND NP ON N.FILIAL_NS = "
                   "NP.FILIAL_NP AND N.DOCTO_NS = NP.NUMNOTA_NP AND N.SERIE_NS = NP.SERIENOTA_NP WHERE NP.NUMPED_NP "
                   "= P.NUM_PV) CHAVE_NFE_NS"),
    QStringLiteral("FROM PEDVENDA P WHERE P.DTCONFITENS_PV IS NOT NULL"),
};
const QString kFiltroDataIni = QStringLiteral("AND DTCONFITENS_PV >= :DT_CONF_INI");
const QString kFiltroDataFim = QStringLiteral("AND DTCONFITENS_PV <= :DT_CONF_FIM");
const QString kFiltroPedEcommerce = QStringLiteral("AND NUMPEDCLI_PV = ");
const QString kFiltroChaveNFe =
    QStringLiteral("AND (SELECT COUNT(*) FROM NOTASAI N INNER JOIN NOTASAI_PEDVEND NP ON NP.NUMPED_NP = P.NUM_PV "
                   "AND N.FILIAL_NS = NP.FILIAL_NP AND N.DOCTO_NS = NP.NUMNOTA_NP AND N.SERIE_NS = NP.SERIENOTA_NP "
                   "WHERE N.CHAVE_NFE_NS = ");
const QString kOrdem = QStringLiteral("ORDER BY P.DTCONFITENS_PV");
// The units sold of the same orders, for the shift figures: the lines the check counts (not cancelled).
const QStringList kSelectVolumes = {
    QStringLiteral("SELECT SUM(IG.QTPED_IT) FROM PEDVENDA P INNER JOIN ITENSPV I ON I.PEDIDO_IT = P.NUM_PV"),
    QStringLiteral("INNER JOIN ITENSPVGRADE IG ON IG.PEDIDO_IT = I.PEDIDO_IT AND IG.ITEM_IT = I.ITEM_IT"),
    QStringLiteral("WHERE P.DTCONFITENS_PV IS NOT NULL AND I.STATUS_IT IS DISTINCT FROM 'C' AND I.SIT_IT <> 'C'"),
};

} // namespace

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
}

PedidosConferidos::~PedidosConferidos() = default;

void PedidosConferidos::setConnection(Connection* conexao) { m_sqlPedConf->setConnection(conexao); }

void PedidosConferidos::FecharLista()
{
    m_cdsPedConf->close();
    m_volumes = 0;
}

FigurasTurno PedidosConferidos::figuras() const
{
    FigurasTurno figuras;
    RecordSet& lista = *m_cdsPedConf;
    if (!lista.isActive())
        return figuras;
    figuras.pedidos = lista.recordCount();
    figuras.volumes = m_volumes;
    if (figuras.pedidos >= 2) {
        // The list is in check order: its first and last rows bound the period worked.
        const int atual = lista.recNo();
        lista.first();
        const QDateTime inicio = lista.value(QStringLiteral("DTCONFITENS_PV")).toDateTime();
        lista.last();
        const QDateTime fim = lista.value(QStringLiteral("DTCONFITENS_PV")).toDateTime();
        lista.setRecNo(atual);
        const qint64 segundos = inicio.secsTo(fim);
        if (segundos > 0)
            figuras.pedidosPorHora = figuras.pedidos * 3600.0 / double(segundos);
    }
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
    if (!filtro.chaveNFe.isEmpty())
        linhas << kFiltroChaveNFe + literalSql(filtro.chaveNFe) + QStringLiteral(") > 0");

    Query& consulta = *m_sqlPedConf;
    consulta.close();
    consulta.setSql(kSelectPedConf + linhas + QStringList{kOrdem});
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        consulta.setParam(it.key(), it.value());
    gravaSQL(consulta, QStringLiteral("sqlPedConf"));

    Query volumes(consulta.connection());
    volumes.setSql(kSelectVolumes + linhas);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        volumes.setParam(it.key(), it.value());
    volumes.open();
    const qint64 totalVolumes = volumes.isEmpty() ? 0 : valueWholePart(volumes.value(0));

    consulta.open();
    m_cdsPedConf->fillFrom(consulta);
    consulta.close();
    m_volumes = totalVolumes;
}
