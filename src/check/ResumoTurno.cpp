#include "check/ResumoTurno.h"

#include "check/DiarioConferencia.h"

#include <QDir>
#include <algorithm>

namespace {

// One workstation's day, entry by entry as its journals are read.
class Resumidor
{
public:
    explicit Resumidor(const QString& estacao) { resumo.estacao = estacao; }

    void entrada(const DiarioConferencia::Entrada& e)
    {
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

    ResumoEstacao concluir();

private:
    ResumoEstacao resumo;
    std::vector<double> duracoes;
    QDateTime aceitoEm, anterior, primeiro;
};

ResumoEstacao Resumidor::concluir()
{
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
        Resumidor resumidor(nome.chopped(sufixo.size()));
        const QString arquivo = pasta + u'/' + nome;
        const DiarioConferencia::Ignorado ignorado =
            DiarioConferencia::percorrerDia(arquivo, reserva.isEmpty() ? QString() : reserva + u'/' + nome,
                                            [&](const DiarioConferencia::Entrada& e) { resumidor.entrada(e); });
        resumos << resumidor.concluir();
        if (ignorado.linhas > 0)
            resumos.last().aviso = DiarioConferencia::avisoIgnorado(arquivo, ignorado);
    }
    return resumos;
}
