#include "check/ResumoTurno.h"

#include "check/DiarioConferencia.h"

#include <QDir>
#include <algorithm>

namespace {

ResumoEstacao resumir(const QString& estacao, const QList<DiarioConferencia::Entrada>& entradas)
{
    ResumoEstacao resumo;
    resumo.estacao = estacao;
    std::vector<double> duracoes;
    QDateTime aceitoEm, anterior, primeiro;
    for (const DiarioConferencia::Entrada& e : entradas) {
        if (anterior.isValid() && e.tempo.isValid())
            resumo.maiorIntervaloSegundos = std::max(resumo.maiorIntervaloSegundos, anterior.msecsTo(e.tempo) / 1000.0);
        if (e.tempo.isValid()) {
            anterior = e.tempo;
            if (!primeiro.isValid())
                primeiro = e.tempo;
        }
        const bool ok = e.resultado == QLatin1String("OK");
        if (e.evento == QLatin1String(DiarioConferencia::Pedido) || e.evento == QLatin1String(DiarioConferencia::Caixa)) {
            if (!ok)
                ++resumo.recusas[e.evento + u' ' + e.resultado];
            else if (e.evento == QLatin1String(DiarioConferencia::Pedido))
                aceitoEm = e.tempo;
            else
                ++resumo.volumes;
        } else if (e.evento == QLatin1String(DiarioConferencia::Conclusao) && ok) {
            ++resumo.pedidos;
            // A clock set back between lookup and completion gives no duration rather than a negative one.
            if (aceitoEm.isValid() && e.tempo.isValid() && aceitoEm.msecsTo(e.tempo) >= 0)
                duracoes.push_back(aceitoEm.msecsTo(e.tempo) / 1000.0);
            aceitoEm = QDateTime();
        }
    }
    if (primeiro.isValid() && primeiro.msecsTo(anterior) > 0)
        resumo.pedidosPorHora = resumo.pedidos * 3600000.0 / double(primeiro.msecsTo(anterior));
    if (!duracoes.empty()) {
        std::sort(duracoes.begin(), duracoes.end());
        const size_t meio = duracoes.size() / 2;
        resumo.medianaSegundos = duracoes.size() % 2 ? duracoes[meio] : (duracoes[meio - 1] + duracoes[meio]) / 2;
    }
    return resumo;
}

} // namespace

QList<ResumoEstacao> resumirTurno(const QString& pasta, const QString& reserva, const QDate& dia)
{
    const QString sufixo = u'-' + dia.toString(Qt::ISODate) + QStringLiteral(".txt");
    QStringList nomes = QDir(pasta).entryList({u'*' + sufixo}, QDir::Files);
    if (!reserva.isEmpty())
        nomes += QDir(reserva).entryList({u'*' + sufixo}, QDir::Files);
    nomes.sort();
    nomes.removeDuplicates();
    QList<ResumoEstacao> resumos;
    for (const QString& nome : std::as_const(nomes)) {
        resumos << resumir(nome.chopped(sufixo.size()),
                           DiarioConferencia::lerDia(pasta + u'/' + nome, reserva.isEmpty() ? QString() : reserva + u'/' + nome));
    }
    return resumos;
}
