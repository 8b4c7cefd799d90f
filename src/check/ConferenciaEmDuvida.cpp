// Completions in doubt: the transaction of the stamp and the shipment failed where the database may have committed
// it all the same (the connection lost during the commit, the server killed). Such an order must not be left
// stamped without its label, nor refused later as "already checked" by its own station: the stamp read back
// decides, as soon as the database answers again.
#include "check/TelaConferencia.h"

#include "platform/db/Connection.h"

#include <utility>

bool TelaConferencia::resolverConclusoesEmDuvida(bool semPerguntar)
{
    bool naTela = false;
    while (!m_conclusoesEmDuvida.isEmpty()) {
        DiarioConferencia::ConclusaoEmDuvida& duvida = m_conclusoesEmDuvida.first();
        try {
            const QVariant conferidoEm = lerDtConf(duvida.pedido);
            if (conferidoEm.isNull() || conferidoEm.toDateTime() != duvida.carimbo) {
                // Not written (or another station's stamp): the order is as the operator left it.
                m_conclusoesEmDuvida.removeFirst();
                continue;
            }
            const bool estaNaTela = !m_aguardandoPedido && campos.edtPedido == duvida.pedido;
            naTela = naTela || estaNaTela;
            if (!duvida.confirmada) {
                const QString pedidoNaTela = std::exchange(campos.edtPedido, duvida.pedido);
                registrarNoDiario(DiarioConferencia::Conclusao, QStringLiteral("OK"), QStringLiteral("Pedido conferido com sucesso"));
                campos.edtPedido = pedidoNaTela;
                duvida.confirmada = true;
                if (estaNaTela)
                    AlternarLeitura(true);
            }
            const DiarioConferencia::ConclusaoEmDuvida feita = duvida;
            if (feita.impressoes.isEmpty())
                MostrarSucesso(QStringLiteral("Pedido conferido com sucesso"));
            else
                concluirImpressao(feita.pedido, feita.impressoes, feita.incertas, feita.impressaoDatada, semPerguntar);
            m_conclusoesEmDuvida.removeFirst();
        } catch (const std::exception&) {
            return naTela;   // the database stopped answering: the scan that asked meets its own error, and the next one settles it
        }
    }
    return naTela;
}
