// Resuming an order left in the middle (a crash, a power cut, the station closed): its journalled scans are applied
// again, silently, and one banner sums them up.
#include "check/TelaConferencia.h"

#include "check/DiarioConferencia.h"
#include "platform/ui/MessageBoxes.h"

namespace {

// Restores a flag however the block is left (a database error ends the resumption half-way).
struct Reaplicando
{
    bool& flag;
    explicit Reaplicando(bool& f) : flag(f) { flag = true; }
    ~Reaplicando() { flag = false; }
};

} // namespace

void TelaConferencia::RetomarConferencia(bool semPerguntar)
{
    if (!m_diario || !m_aguardandoPedido)
        return;
    const std::optional<DiarioConferencia::Interrompida> interrompida = m_diario->conferenciaInterrompida();
    if (!interrompida)
        return;

    auto desistir = [&](const QString& motivo) {
        campos.edtPedido = interrompida->pedido;
        registrarNoDiario(DiarioConferencia::Desistencia, QString(), motivo, QStringLiteral("F2"));
        campos.edtPedido.clear();
    };

    // Checked meanwhile by another station: nothing to resume.
    const QVariant conferidoEm = lerDtConf(interrompida->pedido);
    if (!conferidoEm.isNull()) {
        const QString mensagem = mensagemJaConferido(interrompida->pedido, conferidoEm);
        desistir(mensagem);
        MostrarErro(mensagem);
        return;
    }

    const QString pergunta = QStringLiteral("Retomar a conferência do pedido %1? %2 de %3 volumes já lidos")
                                 .arg(interrompida->pedido)
                                 .arg(interrompida->volumesLidos)
                                 .arg(interrompida->volumesPedido);
    if (!semPerguntar && !MessageBoxes::current().confirmacao(pergunta, MessageBoxes::PadraoSim)) {
        desistir(QString());
        return;
    }

    QStringList recusadas;
    bool aceito = false;
    {
        Reaplicando reaplicando(m_reaplicando);
        campos.edtRastNfe = interrompida->rastreio;
        aceito = PesquisarPedido();
        for (qsizetype i = 0; aceito && i < interrompida->leituras.size() && !m_aguardandoPedido; ++i) {
            const auto& [leitura, resultadoAntes] = interrompida->leituras[i];
            campos.edtCxUnit = leitura;
            ConferirCaixaUnitaria();
            // A scan refused then is refused again; one accepted then and refused now is what the operator must see.
            if (m_banner.tipo == Banner::Tipo::Erro && resultadoAntes == QLatin1String("OK"))
                recusadas << m_banner.texto;
        }
    }
    if (!aceito) {
        // The order changed so that it is no longer accepted: its refusal, and the journal closes it.
        desistir(m_banner.texto);
        MostrarErro(m_banner.texto);
        return;
    }
    if (m_aguardandoPedido) {
        // The last box had been read before the interruption: the order is complete now.
        MostrarSucesso(m_banner.texto);
        return;
    }

    QString resumo = QStringLiteral("Pedido %1 retomado: %2 lidos").arg(interrompida->pedido, volumesConferidos());
    if (!recusadas.isEmpty())
        resumo += QStringLiteral(". Recusadas agora: ") + recusadas.join(QStringLiteral("; "));
    registrarNoDiario(DiarioConferencia::Retomada, recusadas.isEmpty() ? QStringLiteral("OK") : QStringLiteral("RECUSAS"),
                      resumo);
    if (recusadas.isEmpty())
        MostrarSucesso(resumo);
    else
        MostrarErro(resumo);
}

void TelaConferencia::RegistrarFechamento() { registrarNoDiario(DiarioConferencia::Fechamento, QString(), QString()); }
