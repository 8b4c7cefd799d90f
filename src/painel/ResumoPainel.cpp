/*
 * Builds the supervisor's day summary. The journals come through ResumosTurno, and each
 * workstation gets a state from its last entry and from whether its journal is in use. Their
 * durations, refusals and pending prints are pooled into one summary. lerBanco then adds the
 * database figures and the customers of the pending prints. The journals are read first because
 * lerBanco needs the pending prints' orders to ask for their customers.
 */
#include "painel/ResumoPainel.h"

#include "check/DiarioConferencia.h"
#include "painel/PainelSql.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>

namespace {

// At most this many pending prints are named with their customer: a printer out of labels for a whole shift
// must not turn the panel's one statement into thousands of parameters.
constexpr int kPendentesComCliente = 200;

// Parada when the journal is not in use, the shift is closed, or the last entry is missing or at
// least kMinutosSemEntradaParada minutes old (600 seconds with 10). Otherwise the station is
// Ociosa without a current order and Conferindo with one.
EstacaoPainel::Estado estadoDe(const ResumoEstacao& turno, bool emUso, const QDateTime& agora)
{
    const bool recente = turno.ultimaEntrada.isValid()
                         && turno.ultimaEntrada.secsTo(agora) < kMinutosSemEntradaParada * 60;
    if (!emUso || turno.fechada || !recente)
        return EstacaoPainel::Estado::Parada;
    return turno.pedidoAtual.isEmpty() ? EstacaoPainel::Estado::Ociosa : EstacaoPainel::Estado::Conferindo;
}

void lerBanco(Connection& conexao, const QDate& dia, ResumoPainel& resumo)
{
    const ReadTransaction transacao(conexao);
    Query porHora(&conexao);
    porHora.setSql(PainelSql::sqlConferidosPorHora);
    porHora.setParam(QStringLiteral("INICIO"), QDateTime(dia, QTime(0, 0)));
    porHora.setParam(QStringLiteral("FIM"), QDateTime(dia.addDays(1), QTime(0, 0)));
    porHora.open();
    for (porHora.first(); !porHora.eof(); porHora.next()) {
        const int hora = porHora.value(QStringLiteral("HORA")).toInt();
        const int quantidade = porHora.value(QStringLiteral("QTDE")).toInt();
        // The hour guard keeps an unexpected HORA from indexing outside porHora, while its rows
        // still count in conferidosHoje.
        if (hora >= 0 && hora < 24)
            resumo.porHora[size_t(hora)] += quantidade;
        resumo.conferidosHoje += quantidade;
    }
    Query aguardando(&conexao);
    aguardando.setSql(PainelSql::sqlAguardandoConferencia);
    // Asking for one more than the limit tells a backlog of exactly the limit from a larger one:
    // 5001 counted shows 5000 and sets aguardandoAlemDoLimite.
    aguardando.setParam(QStringLiteral("LIMITE"), kLimiteAguardando + 1);
    aguardando.open();
    const int contados = aguardando.value(QStringLiteral("QTDE")).toInt();
    resumo.aguardandoConferencia = std::min(contados, kLimiteAguardando);
    resumo.aguardandoAlemDoLimite = contados > kLimiteAguardando;

    QStringList pedidos;
    // Repeated orders get one parameter, and only the first kPendentesComCliente distinct ones are
    // asked for. Prints of the others keep an empty customer, since nomes.value gives an empty
    // string for them.
    for (const ImpressaoPendentePainel& p : std::as_const(resumo.impressoesPendentes))
        if (!pedidos.contains(p.impressao.pedido) && pedidos.size() < kPendentesComCliente)
            pedidos << p.impressao.pedido;
    if (pedidos.isEmpty())
        return;
    Query clientes(&conexao);
    clientes.setSql(PainelSql::sqlClientesPedidos(int(pedidos.size())));
    for (int i = 0; i < pedidos.size(); ++i)
        clientes.setParam(QStringLiteral("PED%1").arg(i), pedidos[i]);
    clientes.open();
    QHash<QString, QString> nomes;
    for (clientes.first(); !clientes.eof(); clientes.next())
        nomes.insert(clientes.value(0).toString(), clientes.value(1).toString());
    for (ImpressaoPendentePainel& p : resumo.impressoesPendentes)
        p.cliente = nomes.value(p.impressao.pedido);
}

} // namespace

ResumoPainel calcularResumoPainel(Connection& conexao, ResumosTurno& turnos, const QString& pasta,
                                  const QString& reserva, const QDateTime& agora)
{
    ResumoPainel resumo;
    resumo.geradoEm = agora;
    // mediaSegundos averages every single duration across all stations, so a station with many
    // orders weighs more than one with few. It stays unset when no duration was recorded.
    double soma = 0;
    qsizetype duracoes = 0;
    for (const ResumoEstacao& turno : turnos.resumir(pasta, reserva, agora.date())) {
        resumo.estacoes.append({turno, estadoDe(turno, DiarioConferencia::emUso(pasta, turno.estacao), agora)});
        for (double d : turno.duracoesSegundos)
            soma += d;
        duracoes += turno.duracoesSegundos.size();
        for (auto it = turno.recusas.cbegin(); it != turno.recusas.cend(); ++it)
            resumo.recusas[it.key()] += it.value();
        for (const ImpressaoPendente& p : turno.impressoesPendentes)
            resumo.impressoesPendentes.append({p, turno.estacao, QString()});
    }
    if (duracoes > 0)
        resumo.mediaSegundos = soma / double(duracoes);
    lerBanco(conexao, agora.date(), resumo);
    return resumo;
}
