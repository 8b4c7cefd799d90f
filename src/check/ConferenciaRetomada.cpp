// Resuming an order left in the middle (a crash, a power cut, the station closed): its journalled scans are applied
// again, silently, and one banner sums them up.
#include "check/TelaConferencia.h"

#include "check/ConferenciaSql.h"
#include "check/DiarioConferencia.h"
#include "platform/dataset/FieldText.h"
#include "platform/db/Query.h"
#include "platform/runtime/PontoDeParada.h"
#include "platform/ui/MessageBoxes.h"
#include "startup/Sistema.h"

#include <algorithm>
#include <cstdio>
#include <utility>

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
    using Fase = DiarioConferencia::Interrompida::Fase;
    // Completions in doubt first, the interrupted order's among them: those the database holds are this station's,
    // and only their prints are left.
    m_conclusoesEmDuvida = m_diario->conclusoesEmDuvida();
    std::optional<DiarioConferencia::Interrompida> interrompida = m_diario->conferenciaInterrompida();
    // A journal with a damaged part is read around it, and that is said once, in the list and on standard error.
    for (const QString& aviso : m_diario->avisosDeLeitura()) {
        anotarMensagem(QString(), aviso);
        std::fprintf(stderr, "%s\n", aviso.toUtf8().constData());
    }
    // Stamped with prints left: finished with them now or, while the database does not answer, at the next scan.
    if (interrompida && interrompida->fase == Fase::Impressao) {
        m_conclusoesEmDuvida.append({interrompida->pedido, interrompida->carimbo, interrompida->impressoesPendentes,
                                     interrompida->impressoesIncertas, true, interrompida->impressaoDatada});
        interrompida.reset();
    }
    // The prints that failed or never went out before: listed again, but for the orders settled here.
    m_pendentes = m_diario->impressoesPendentes();
    m_pendentes.removeIf([&](const DiarioConferencia::ImpressaoPendente& p) {
        return std::any_of(m_conclusoesEmDuvida.cbegin(), m_conclusoesEmDuvida.cend(),
                           [&](const DiarioConferencia::ConclusaoEmDuvida& d) { return d.pedido == p.pedido; });
    });
    if (!m_pendentes.isEmpty()) {
        emit impressoesAlteradas();
        MostrarErro(m_pendentes.size() == 1
                        ? QStringLiteral("Uma impressão de pedido conferido está pendente: reimprima (F6) ou dispense "
                                         "(F8) na lista de impressões pendentes.")
                        : QStringLiteral("%1 impressões de pedidos conferidos estão pendentes: reimprima (F6) ou dispense "
                                         "(F8) na lista de impressões pendentes.")
                              .arg(m_pendentes.size()));
    }
    pontoDeParada("retomada");
    resolverConclusoesEmDuvida(semPerguntar);
    if (!m_conclusoesEmDuvida.isEmpty())
        MostrarErro(QStringLiteral("Pedido %1: o banco de dados não respondeu para concluí-lo; a conclusão será feita na "
                                   "próxima leitura.")
                        .arg(m_conclusoesEmDuvida.first().pedido));
    if (!interrompida)
        return;
    // Its completion is among those the database has not answered for yet: settled with them, at the next scan.
    if (std::any_of(m_conclusoesEmDuvida.cbegin(), m_conclusoesEmDuvida.cend(),
                    [&](const DiarioConferencia::ConclusaoEmDuvida& d) { return d.pedido == interrompida->pedido; }))
        return;

    auto desistir = [&](const QString& motivo) {
        campos.edtPedido = interrompida->pedido;
        registrarNoDiario(DiarioConferencia::Desistencia, QString(), motivo, QStringLiteral("F2"));
        campos.edtPedido.clear();
    };

    const QVariant conferidoEm = lerDtConf(interrompida->pedido);
    // Settled above though its confirmation could not be journalled (a full disk).
    if (interrompida->fase == Fase::Gravacao && !conferidoEm.isNull() && conferidoEm.toDateTime() == interrompida->carimbo)
        return;

    // Checked meanwhile by another station: nothing to resume.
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
    bool aceito = false, outroPedido = false;
    {
        Reaplicando reaplicando(m_reaplicando);
        campos.edtRastNfe = interrompida->rastreio;
        aceito = PesquisarPedido();
        outroPedido = aceito && campos.edtPedido != interrompida->pedido;
        for (qsizetype i = 0; aceito && !outroPedido && i < interrompida->leituras.size() && !m_aguardandoPedido; ++i) {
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
    if (outroPedido) {
        // The code scanned then leads to another order now (a tracking prefix or an NF-e key shared by several
        // orders): the journalled boxes are not that order's.
        const QString mensagem = QStringLiteral("O código %1 leva agora ao pedido %2, não ao pedido %3 do diário: a "
                                                "conferência não foi retomada")
                                     .arg(interrompida->rastreio, campos.edtPedido, interrompida->pedido);
        LimparConferencia();
        LimparPedido();
        AlternarLeitura(true);
        desistir(mensagem);
        MostrarErro(mensagem);
        return;
    }
    if (m_aguardandoPedido) {
        // The last box had been read before the interruption: the order is complete now (or its prints failed).
        if (m_banner.tipo == Banner::Tipo::Erro)
            MostrarErro(m_banner.texto);
        else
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

// A stamped order whose prints the station did not get to: only the steps not journalled run, never a second stamp,
// shipment or label. A print that was being sent when the station stopped may have gone out: it is not sent again
// (a second label on a box is worse than a reprint asked for); the operator is told to check it. So is a print
// whose stamp the database holds though the journal never said it was sent (its entries lost to a full disk) - but
// for the first print due, whose date the completion wrote with the check stamp, before anything was sent.
void TelaConferencia::concluirImpressao(const QString& pedidoVenda, QStringList passos, QStringList incertas,
                                        const QString& datada, bool semPerguntar)
{
    const std::unique_ptr<Query> pedido = pedidoParaReimpressao(pedidoVenda);
    if (pedido->isEmpty()) {
        TSistema::MensagemAlerta(QStringLiteral("Pedido ") + pedidoVenda + QStringLiteral(" não encontrado para reimpressão."));
        return;
    }
    for (const QString& passo : impressoesJaEmitidas(*pedido))
        if (passo != datada && passos.contains(passo) && !incertas.contains(passo))
            incertas << passo;
    QString aviso;
    for (const QString& passo : incertas) {
        aviso = QStringLiteral("Pedido %1: a estação parou enquanto enviava %2, que pode não ter saído. Confira e "
                               "reimprima (F6) ou dispense (F8) na lista de impressões pendentes.")
                    .arg(pedidoVenda, passo == QLatin1String("ETIQUETA") ? QStringLiteral("a etiqueta")
                                                                          : QStringLiteral("o documento"));
        registrarDoPedido(pedidoVenda, DiarioConferencia::Impressao, passo, aviso);
        m_pendentes.append({pedidoVenda, passo, aviso, QDateTime::currentDateTime()});
        emit impressoesAlteradas();
        passos.removeAll(passo);
    }
    if (passos.isEmpty()) {
        MostrarErro(aviso);
        return;
    }
    const QString falta = passos.size() > 1 ? QStringLiteral("a etiqueta e o documento")
                          : passos.first() == QLatin1String("ETIQUETA") ? QStringLiteral("a etiqueta")
                                                                        : QStringLiteral("o documento");
    const QString pergunta = QStringLiteral("Concluir o pedido %1: falta imprimir %2. Imprimir agora?").arg(pedidoVenda, falta);
    if (!semPerguntar && !MessageBoxes::current().confirmacao(pergunta, MessageBoxes::PadraoSim)) {
        const QString pedidoNaTela = std::exchange(campos.edtPedido, pedidoVenda);
        registrarNoDiario(DiarioConferencia::Desistencia, QString(),
                          QStringLiteral("Impressão não concluída: reimprima (F6) ou dispense (F8) na lista de "
                                         "impressões pendentes"),
                          QStringLiteral("F2"));
        campos.edtPedido = pedidoNaTela;
        for (const QString& passo : std::as_const(passos))
            m_pendentes.append({pedidoVenda, passo, QStringLiteral("impressão não concluída ao retomar"),
                                QDateTime::currentDateTime()});
        emit impressoesAlteradas();
        return;
    }
    if (!aviso.isEmpty())
        MostrarErro(aviso);
    // The prints go on the printing thread; their outcome is told when it comes.
    ImprimirDocumentos(pedidoVenda, *pedido, passos,
                       aviso.isEmpty() ? QStringLiteral("Pedido %1 concluído: impressão terminada").arg(pedidoVenda) : QString());
}

QStringList TelaConferencia::impressoesJaEmitidas(const Query& pedido)
{
    Query datas(m_sistema.Conexao);
    datas.setSql(ConferenciaSql::sqlDatasImpressao);
    datas.setParam(QStringLiteral("FIL"), pedido.value(QStringLiteral("FILIAL_NP")).toInt());
    datas.setParam(QStringLiteral("DOC"), valueText(pedido.value(QStringLiteral("NUMNOTA_NP")), DecimalDigits::Significant));
    datas.setParam(QStringLiteral("SER"), valueText(pedido.value(QStringLiteral("SERIENOTA_NP")), DecimalDigits::Significant));
    datas.open();
    QStringList emitidas;
    if (!datas.isEmpty() && !datas.value(0).isNull())
        emitidas << QStringLiteral("ETIQUETA");
    if (!datas.isEmpty() && !datas.value(1).isNull())
        emitidas << QStringLiteral("DOCUMENTO");
    return emitidas;
}

void TelaConferencia::RegistrarFechamento() { registrarNoDiario(DiarioConferencia::Fechamento, QString(), QString()); }
