#pragma once

#include <QString>

class Connection;

// The sales orders of one invoice, gathered for the DANFE header.
struct PedidosDaNota {
    QString numPedido;         // customer (e-commerce) order numbers, ", " between them     -> NUMPEDIDO
    QString numPedCli;         // internal sales order numbers, ", " between them           -> NUMPEDCLI
    QString rastreioPlp;       // shipment list numbers, ", " between them                  -> RASTREIO_PLP
    QString rastreioTracking;  // tracking numbers, ", " between them                       -> RASTREIO_TRACKING
    QString etiquetaZpl;       // shipping-label contents, three spaces between them        -> ETIQUETA_LOGIST_ZPL
};

// The statement sqlNumPedCli, line by line.
QStringList sqlNumPedCli();

// Runs sqlNumPedCli for the branch and invoice number and gathers the rows of the given series, in the order
// returned. A null column adds nothing, but the separator written before it stays.
PedidosDaNota dadosPedidos(Connection& conexao, int filial, const QString& documento, const QString& serie);
