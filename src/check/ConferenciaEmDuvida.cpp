// Completions in doubt: the transaction of the stamp and the shipment failed where the database may have committed
// it all the same (the connection lost during the commit, the server killed). Such an order must not be left
// stamped without its label, nor refused later as "already checked" by its own station: the stamp read back
// decides, as soon as the database answers again.
#include "check/TelaConferencia.h"

#include <utility>

bool TelaConferencia::resolverConclusoesEmDuvida(bool semPerguntar)
{
    bool naTela = false;
    while (!m_conclusoesEmDuvida.isEmpty()) {
        const DiarioConferencia::ConclusaoEmDuvida duvida = m_conclusoesEmDuvida.first();
        QVariant conferidoEm;
        try {
            conferidoEm = lerDtConf(duvida.pedido);
        } catch (const std::exception&) {
            return naTela;   // still unreachable: the scan that asked meets the database's own error
        }
        m_conclusoesEmDuvida.removeFirst();
        if (conferidoEm.isNull() || conferidoEm.toDateTime() != duvida.carimbo)
            continue;   // not written (or another station's stamp): the order is as the operator left it

        const bool estaNaTela = !m_aguardandoPedido && campos.edtPedido == duvida.pedido;
        naTela = naTela || estaNaTela;
        const QString mensagem = QStringLiteral("Pedido conferido com sucesso");
        const QString pedidoNaTela = std::exchange(campos.edtPedido, duvida.pedido);
        registrarNoDiario(DiarioConferencia::Conclusao, QStringLiteral("OK"), mensagem);
        campos.edtPedido = pedidoNaTela;
        if (estaNaTela)
            AlternarLeitura(true);
        if (duvida.impressoes.isEmpty())
            MostrarSucesso(mensagem);
        else
            concluirImpressao(duvida.pedido, duvida.impressoes, {}, semPerguntar);
    }
    return naTela;
}
