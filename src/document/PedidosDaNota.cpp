/*
 * Collects the sales orders linked to one invoice. dadosPedidos runs the statement from
 * sqlNumPedCli for a branch and invoice number, keeps only the rows whose series matches, and
 * concatenates each column across those rows into a PedidosDaNota.
 */
#include "document/PedidosDaNota.h"

#include "platform/dataset/FieldText.h"
#include "platform/db/Query.h"

#include <QStringList>

// The statement filters only by branch and invoice number; the series is checked row by row in
// dadosPedidos.
QStringList sqlNumPedCli()
{
    return {
        QStringLiteral("select NUMPED_NP, SERIENOTA_NP, PV.NUMPEDCLI_PV, EP.PLP_NUMBER_PE, EP.TRACKING_NUMBER_PE, EP.ETIQ_CONTEUDO_PE"),
        QStringLiteral("from NOTASAI_PEDVEND NP"),
        QStringLiteral("left join PEDVENDA PV on PV.NUM_PV = NP.NUMPED_NP"),
        QStringLiteral("left join E_PEDIDOS EP on EP.NUM_PEDIDO_PE = PV.NUMPEDCLI_PV"),
        QStringLiteral("where FILIAL_NP = :FIL and"),
        QStringLiteral("NUMNOTA_NP = :DOC"),
    };
}

namespace {

// The separator is added only when the list is already non-empty: values "A", null, "B" give "A, ,
// B", but null, "B" gives just "B".
void junta(QString& lista, const QString& separador, const QVariant& valor)
{
    if (!lista.isEmpty())
        lista += separador;
    lista += valueText(valor);
}

} // namespace

PedidosDaNota dadosPedidos(Connection& conexao, int filial, const QString& documento, const QString& serie)
{
    Query sql(&conexao);
    sql.setSql(sqlNumPedCli());
    sql.setParam(QStringLiteral("FIL"), filial);
    sql.setParam(QStringLiteral("DOC"), documento);
    sql.open();

    PedidosDaNota p;
    const QString virgula = QStringLiteral(", ");
    for (sql.first(); !sql.eof(); sql.next()) {
        if (valueText(sql.value(QStringLiteral("SERIENOTA_NP"))) != serie)
            continue;
        // numPedido gathers NUMPEDCLI_PV and numPedCli gathers NUMPED_NP.
        junta(p.numPedido, virgula, sql.value(QStringLiteral("NUMPEDCLI_PV")));
        junta(p.numPedCli, virgula, sql.value(QStringLiteral("NUMPED_NP")));
        junta(p.rastreioPlp, virgula, sql.value(QStringLiteral("PLP_NUMBER_PE")));
        junta(p.rastreioTracking, virgula, sql.value(QStringLiteral("TRACKING_NUMBER_PE")));
        junta(p.etiquetaZpl, QStringLiteral("   "), sql.value(QStringLiteral("ETIQ_CONTEUDO_PE")));
    }
    sql.close();
    return p;
}
