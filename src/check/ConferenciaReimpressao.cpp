// Reprints from the checked-orders window and from the pending list: a jammed or empty printer must not leave a
// checked order without its label or document. The print stamps are not written again: DTIMP_ETIQUETA_NS and
// DTEMIS_DANFE_NS tell the ERP when the label and the document were first issued, and the station changes nothing
// in the ERP's tables after the check; each reprint is kept in the journal instead.
#include "check/TelaConferencia.h"

#include "check/ConferenciaSql.h"
#include "platform/db/Query.h"
#include "startup/Sistema.h"

std::unique_ptr<Query> TelaConferencia::pedidoParaReimpressao(const QString& pedidoVenda)
{
    auto pedido = std::make_unique<Query>(m_sistema.Conexao);
    pedido->setSql(ConferenciaSql::sqlPedPorPedidoVenda());
    pedido->setParam(QStringLiteral("PED"), pedidoVenda);
    pedido->open();
    return pedido;
}

void TelaConferencia::ReimprimirEtiqueta(const QString& pedidoVenda) { reimprimir(pedidoVenda, QStringLiteral("ETIQUETA")); }

void TelaConferencia::ReimprimirDanfe(const QString& pedidoVenda) { reimprimir(pedidoVenda, QStringLiteral("DOCUMENTO")); }
