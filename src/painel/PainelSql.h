#pragma once
#include <QStringList>

// The supervisor's panel statements, line by line as a DBA sees them in a trace. They only read.
namespace PainelSql {

// Orders stamped in [:INICIO, :FIM), by hour of the stamp: a range of IX_PEDVENDA_DTCONF.
inline const QStringList sqlConferidosPorHora = {
    "select extract(hour from P.DTCONFITENS_PV) HORA, count(*) QTDE",
    "from PEDVENDA P",
    "where P.DTCONFITENS_PV >= :INICIO and P.DTCONFITENS_PV < :FIM",
    "group by 1",
};

// E-commerce orders invoiced and not checked yet, counted up to :LIMITE (each one counted is a row read, three
// index look-ups: a backlog of a million would cost seconds on every refresh): the unchecked ones through
// IX_PEDVENDA_DTCONF (is null), their e-commerce row through IX_E_PEDIDOS_PEDVENDA and their invoice through
// IX_NOTASAI_PEDVEND_PED.
inline const QStringList sqlAguardandoConferencia = {
    "select count(*) QTDE",
    "from (select first (:LIMITE) P.NUM_PV",
    "from PEDVENDA P",
    "where P.DTCONFITENS_PV is null and",
    "exists (select 1 from E_PEDIDOS EP where EP.NUM_PEDVENDA_PE = P.NUM_PV) and",
    "exists (select 1 from NOTASAI_PEDVEND NP where NP.NUMPED_NP = P.NUM_PV))",
};

// The customer of each order whose print is pending (IX_E_PEDIDOS_PEDVENDA); `:PEDn` one per order.
inline QStringList sqlClientesPedidos(int pedidos)
{
    QStringList marcas;
    for (int i = 0; i < pedidos; ++i)
        marcas << QStringLiteral(":PED%1").arg(i);
    return {
        "select EP.NUM_PEDVENDA_PE, EP.NOME_CLI_PE",
        "from E_PEDIDOS EP",
        "where EP.NUM_PEDVENDA_PE in (" + marcas.join(QStringLiteral(", ")) + ")",
    };
}

} // namespace PainelSql
