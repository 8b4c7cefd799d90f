/*
 * Turns a ResumoPainel into the panel's compact JSON. Unset numbers and invalid times become null,
 * and averages and medians are rounded to one decimal. Refusal maps become an object by kind plus
 * their total. Each pending print appears twice: under its station, and with station and customer
 * added in the warehouse-wide list.
 */
#include "painel/ResumoPainelJson.h"

#include "painel/ResumoPainel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

QJsonValue numeroOuNulo(const std::optional<double>& valor)
{
    // Rounds to one decimal: 12.36 becomes round(123.6) / 10 = 12.4.
    return valor ? QJsonValue(std::round(*valor * 10) / 10) : QJsonValue();
}

QJsonValue tempoOuNulo(const QDateTime& tempo)
{
    // Written without milliseconds or time-zone offset.
    return tempo.isValid() ? QJsonValue(tempo.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))) : QJsonValue();
}

QString nomeEstado(EstacaoPainel::Estado estado)
{
    switch (estado) {
    case EstacaoPainel::Estado::Conferindo: return QStringLiteral("conferindo");
    case EstacaoPainel::Estado::Ociosa: return QStringLiteral("ociosa");
    // Parada falls out of the switch, so any value not matched above also reads as "parada" and
    // the function always returns.
    case EstacaoPainel::Estado::Parada: break;
    }
    return QStringLiteral("parada");
}

// Sum of every kind's count, the "recusasHoje" figure; 0 for an empty map.
int total(const QMap<QString, int>& contagens)
{
    int soma = 0;
    for (int n : contagens)
        soma += n;
    return soma;
}

QJsonObject contagens(const QMap<QString, int>& porTipo)
{
    QJsonObject objeto;
    for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it)
        objeto.insert(it.key(), it.value());
    return objeto;
}

QJsonObject pendente(const ImpressaoPendente& p)
{
    return {{QStringLiteral("pedido"), p.pedido}, {QStringLiteral("impressao"), p.impressao},
            {QStringLiteral("erro"), p.erro}};
}

QJsonObject estacao(const EstacaoPainel& e)
{
    QJsonArray pendentes;
    for (const ImpressaoPendente& p : e.turno.impressoesPendentes)
        pendentes.append(pendente(p));
    // An empty current order is sent as null rather than "". The station's refusals go out both as
    // one total and by kind.
    return {
        {QStringLiteral("nome"), e.turno.estacao},
        {QStringLiteral("estado"), nomeEstado(e.estado)},
        {QStringLiteral("pedidoAtual"), e.turno.pedidoAtual.isEmpty() ? QJsonValue() : QJsonValue(e.turno.pedidoAtual)},
        {QStringLiteral("ultimaEntrada"), tempoOuNulo(e.turno.ultimaEntrada)},
        {QStringLiteral("conferidosHoje"), e.turno.pedidos},
        {QStringLiteral("volumesHoje"), e.turno.volumes},
        {QStringLiteral("recusasHoje"), total(e.turno.recusas)},
        {QStringLiteral("recusas"), contagens(e.turno.recusas)},
        {QStringLiteral("medianaSegundos"), numeroOuNulo(e.turno.medianaSegundos)},
        {QStringLiteral("impressoesPendentes"), pendentes},
        {QStringLiteral("ultimaMensagem"), e.turno.ultimaMensagem},
    };
}

} // namespace

QByteArray resumoPainelJson(const ResumoPainel& resumo)
{
    QJsonArray porHora, pendentes, estacoes;
    for (int n : resumo.porHora)
        porHora.append(n);
    // The warehouse-wide list carries the station and the customer lerBanco filled in. The
    // customer is an empty string, not null, when it was not looked up.
    for (const ImpressaoPendentePainel& p : resumo.impressoesPendentes) {
        QJsonObject objeto = pendente(p.impressao);
        objeto.insert(QStringLiteral("estacao"), p.estacao);
        objeto.insert(QStringLiteral("cliente"), p.cliente);
        pendentes.append(objeto);
    }
    for (const EstacaoPainel& e : resumo.estacoes)
        estacoes.append(estacao(e));
    const QJsonObject raiz{
        {QStringLiteral("geradoEm"), tempoOuNulo(resumo.geradoEm)},
        {QStringLiteral("conferidosHoje"), resumo.conferidosHoje},
        {QStringLiteral("porHora"), porHora},
        {QStringLiteral("mediaSegundos"), numeroOuNulo(resumo.mediaSegundos)},
        {QStringLiteral("recusasHoje"), total(resumo.recusas)},
        {QStringLiteral("recusas"), contagens(resumo.recusas)},
        {QStringLiteral("aguardandoConferencia"), resumo.aguardandoConferencia},
        {QStringLiteral("aguardandoAlemDoLimite"), resumo.aguardandoAlemDoLimite},
        {QStringLiteral("impressoesPendentes"), pendentes},
        {QStringLiteral("estacoes"), estacoes},
    };
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}
