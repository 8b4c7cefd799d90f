// Reprints from the checked-orders window: a jammed or empty printer must not leave a checked order without its
// label or document. The print stamps are not written again: DTIMP_ETIQUETA_NS and DTEMIS_DANFE_NS tell the ERP when
// the label and the document were first issued, and the station changes nothing in the ERP's tables after the
// check; each reprint is kept in the journal instead.
#include "check/TelaConferencia.h"

#include "check/ConferenciaSql.h"
#include "check/DiarioConferencia.h"
#include "platform/db/Query.h"
#include "reports/ImpressaoDocumento.h"
#include "startup/Sistema.h"

#include <exception>
#include <utility>

std::unique_ptr<Query> TelaConferencia::pedidoParaReimpressao(const QString& pedidoVenda)
{
    auto pedido = std::make_unique<Query>(m_sistema.Conexao);
    pedido->setSql(ConferenciaSql::sqlPedPorPedidoVenda());
    pedido->setParam(QStringLiteral("PED"), pedidoVenda);
    pedido->open();
    if (pedido->isEmpty()) {
        TSistema::MensagemAlerta(QStringLiteral("Pedido ") + pedidoVenda + QStringLiteral(" não encontrado para reimpressão."));
        return nullptr;
    }
    return pedido;
}

void TelaConferencia::registrarReimpressao(const char* oque, const QString& pedidoVenda,
                                           const std::function<void()>& imprimir)
{
    // Journalled with the order of the reprint, whatever order the screen holds meanwhile.
    const QString pedidoNaTela = std::exchange(campos.edtPedido, pedidoVenda);
    try {
        imprimir();
    } catch (const std::exception& e) {
        registrarNoDiario(DiarioConferencia::Reimpressao, QString::fromLatin1(oque), QString::fromUtf8(e.what()));
        campos.edtPedido = pedidoNaTela;
        throw;
    }
    registrarNoDiario(DiarioConferencia::Reimpressao, QString::fromLatin1(oque), QString());
    campos.edtPedido = pedidoNaTela;
}

void TelaConferencia::ReimprimirEtiqueta(const QString& pedidoVenda)
{
    const std::unique_ptr<Query> pedido = pedidoParaReimpressao(pedidoVenda);
    if (!pedido)
        return;
    if (pedido->value(QStringLiteral("ETIQ_CONTEUDO_PE")).toString().isEmpty()) {
        TSistema::MensagemAlerta(QStringLiteral("Pedido ") + pedidoVenda + QStringLiteral(" sem etiqueta de rastreio"));
        return;
    }
    registrarReimpressao("ETIQUETA", pedidoVenda, [&] {
        FPortaImpressao = portaImpressaoConfigurada();
        enviarEtiqueta(*pedido);
    });
}

void TelaConferencia::ReimprimirDanfe(const QString& pedidoVenda)
{
    if (!m_impressaoDocumento) {
        TSistema::MensagemAlerta(QStringLiteral("Impressão de documentos não disponível nesta estação."));
        return;
    }
    const std::unique_ptr<Query> pedido = pedidoParaReimpressao(pedidoVenda);
    if (pedido)
        registrarReimpressao("DANFE", pedidoVenda, [&] {
            m_impressaoDocumento->imprimir({pedido->currentRow(), FCodRelatorio, FGerarDupXmlAVista});
        });
}
