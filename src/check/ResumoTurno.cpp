/*
 * Builds one summary per workstation from a day's check journals, reading again only what each
 * journal gained since the previous call. resumir collects the day's file names from the journal
 * folder and the reserve folder. For each name it keeps a Guardado holding the files' size, time
 * and identity, an incremental LeituraDia over a Resumidor, and the last summary. A Resumidor
 * folds entries into counts, refusals, durations and pending prints, and its concluir adds the
 * rates and the median. Once every station is read, prints reprinted on any station are dropped
 * from every station's pending list.
 */
#include "check/ResumoTurno.h"

#include "check/DiarioConferencia.h"
#include "check/ImpressoesPendentes.h"
#include "check/LeituraDia.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <memory>

#include <sys/stat.h>

namespace {

// Whether the entry's message is an outcome shown to the operator (an accepted lookup journals the units ordered,
// a stamp its time, a print being sent nothing).
bool mensagemMostrada(const DiarioConferencia::Entrada& e)
{
    // An entry without a message never replaces the last one shown.
    if (e.mensagem.isEmpty())
        return false;
    if (e.evento == QLatin1String(DiarioConferencia::Pedido))
        return e.resultado != QLatin1String("OK");
    return e.evento == QLatin1String(DiarioConferencia::Caixa) || e.evento == QLatin1String(DiarioConferencia::Conclusao)
           || e.evento == QLatin1String(DiarioConferencia::Impressao)
           || e.evento == QLatin1String(DiarioConferencia::Reimpressao)
           || e.evento == QLatin1String(DiarioConferencia::Desistencia);
}

// One workstation's day, entry by entry as its journals are read: a value, kept where the reading stopped.
class Resumidor
{
public:
    explicit Resumidor(const QString& estacao) { resumo.estacao = estacao; }

    void entrada(const DiarioConferencia::Entrada& e)
    {
        // The longest gap between consecutive entries that have a valid time. An entry with an
        // invalid time neither measures a gap nor moves `anterior`.
        if (anterior.isValid() && e.tempo.isValid())
            resumo.maiorIntervaloSegundos = std::max(resumo.maiorIntervaloSegundos, anterior.msecsTo(e.tempo) / 1000.0);
        if (e.tempo.isValid()) {
            anterior = e.tempo;
            if (!primeiro.isValid())
                primeiro = e.tempo;
        }
        if (mensagemMostrada(e))
            resumo.ultimaMensagem = e.mensagem;
        impressoes.entrada(e);
        // Reflects only the latest entry, so any entry after a Fechamento sets it back to false.
        resumo.fechada = e.evento == QLatin1String(DiarioConferencia::Fechamento);
        const bool ok = e.resultado == QLatin1String("OK");
        if (e.evento == QLatin1String(DiarioConferencia::Pedido) || e.evento == QLatin1String(DiarioConferencia::Caixa)) {
            if (!ok) {
                // Refusals are counted per key made of the event name, a space and the result.
                ++resumo.recusas[e.evento + u' ' + e.resultado];
            } else if (e.evento == QLatin1String(DiarioConferencia::Pedido)) {
                // The start of the duration measured at the next OK Conclusao. A second accepted
                // lookup before completion restarts it.
                aceitoEm = e.tempo;
                resumo.pedidoAtual = e.pedido;
            } else {
                ++resumo.volumes;
            }
        } else if (e.evento == QLatin1String(DiarioConferencia::Conclusao) && ok) {
            ++resumo.pedidos;
            // A clock set back between lookup and completion gives no duration rather than a negative one.
            if (aceitoEm.isValid() && e.tempo.isValid() && aceitoEm.msecsTo(e.tempo) >= 0)
                resumo.duracoesSegundos.append(aceitoEm.msecsTo(e.tempo) / 1000.0);
            aceitoEm = QDateTime();
            resumo.pedidoAtual.clear();
        } else if (e.evento == QLatin1String(DiarioConferencia::Conclusao)
                   || e.evento == QLatin1String(DiarioConferencia::Desistencia)
                   || e.evento == QLatin1String(DiarioConferencia::Fechamento)) {
            resumo.pedidoAtual.clear();
        }
    }

    ResumoEstacao concluir() const;

    ImpressoesPendentes impressoes;

private:
    ResumoEstacao resumo;
    QDateTime aceitoEm, anterior, primeiro;
};

// Works on a copy, so the Resumidor kept inside LeituraDia can go on from where it stands.
ResumoEstacao Resumidor::concluir() const
{
    ResumoEstacao concluido = resumo;
    concluido.ultimaEntrada = anterior;
    // The printer's error for a print that failed; none for one the station has not sent or has not finished.
    for (const ImpressoesPendentes::Pendente& p : impressoes.pendentes())
        concluido.impressoesPendentes.append(
            {p.pedido, p.passo, p.situacao == ImpressoesPendentes::Situacao::Falhou ? p.erro : QString()});
    // Orders per hour from the first to the last valid entry time. For example, 12 orders between
    // 08:00 and 11:00 give 12 × 3600000 / 10800000 = 4.0. There is no rate when the span is zero.
    if (primeiro.isValid() && primeiro.msecsTo(anterior) > 0)
        concluido.pedidosPorHora = resumo.pedidos * 3600000.0 / double(primeiro.msecsTo(anterior));
    if (!resumo.duracoesSegundos.isEmpty()) {
        QList<double> duracoes = resumo.duracoesSegundos;
        std::sort(duracoes.begin(), duracoes.end());
        const qsizetype meio = duracoes.size() / 2;
        // With an even count the two middle values are averaged: sorted [10, 20, 30, 50] gives
        // meio 2 and (20 + 30) / 2 = 25. With an odd count the middle value is taken.
        concluido.medianaSegundos = duracoes.size() % 2 ? duracoes[meio] : (duracoes[meio - 1] + duracoes[meio]) / 2;
    }
    return concluido;
}

} // namespace

// A journal of the day as the last call left it: the reading where it stopped, and what it gave.
struct ResumosTurno::Guardado
{
    Marca marca;
    LeituraDia<Resumidor> leitura;
    ResumoEstacao resumo;
    QSet<QString> reimpressas;
};

// Size, modification time in nanoseconds, device and inode. A missing file gives a default
// Arquivo, so a file appearing or vanishing changes the Marca and forces a read.
ResumosTurno::Arquivo ResumosTurno::descrever(const QString& caminho)
{
    struct stat estado {};
    if (::stat(QFile::encodeName(caminho).constData(), &estado) != 0)
        return {};
    return {qint64(estado.st_size), qint64(estado.st_mtim.tv_sec) * 1000000000 + estado.st_mtim.tv_nsec,
            quint64(estado.st_dev), quint64(estado.st_ino)};
}

ResumosTurno::ResumosTurno() = default;
ResumosTurno::~ResumosTurno() = default;

QList<ResumoEstacao> ResumosTurno::resumir(const QString& pasta, const QString& reserva, const QDate& dia)
{
    // Names end in "-<ISO date>.txt", and the part before that suffix becomes the station's name.
    const QString sufixo = u'-' + dia.toString(Qt::ISODate) + QStringLiteral(".txt");
    QStringList nomes = QDir(pasta).entryList({u'*' + sufixo}, QDir::Files);
    if (!reserva.isEmpty())
        nomes += QDir(reserva).entryList({u'*' + sufixo}, QDir::Files);
    nomes.sort();
    // A name found in both folders becomes one station. Its journal path is always taken in
    // `pasta`, even when the file exists only in the reserve.
    nomes.removeDuplicates();
    QList<ResumoEstacao> resumos;
    QSet<QString> reimpressas;
    // Rebuilt on each call and then swapped into m_guardados, so journals gone from both folders
    // stop being kept.
    QHash<QString, std::shared_ptr<Guardado>> guardados;
    for (const QString& nome : std::as_const(nomes)) {
        const QString arquivo = pasta + u'/' + nome;
        const QString arquivoReserva = reserva.isEmpty() ? QString() : reserva + u'/' + nome;
        const Marca marca{descrever(arquivo), arquivoReserva.isEmpty() ? Arquivo{} : descrever(arquivoReserva)};
        std::shared_ptr<Guardado> guardado = m_guardados.value(arquivo);
        if (!guardado)
            guardado.reset(new Guardado{{}, {arquivo, arquivoReserva, Resumidor(nome.chopped(sufixo.size()))}, {}, {}});
        if (!(guardado->marca == marca)) {
            // Only what the journals gained since is read.
            guardado->marca = marca;
            DiarioConferencia::Ignorado ignorado;
            const Resumidor resumidor = guardado->leitura.ler(ignorado);
            guardado->resumo = resumidor.concluir();
            guardado->reimpressas = resumidor.impressoes.reimpressas();
            if (ignorado.linhas > 0)
                guardado->resumo.aviso = DiarioConferencia::avisoIgnorado(arquivo, ignorado);
        }
        resumos << guardado->resumo;
        // Reprints are gathered from every station before any filtering, because a reprint on one
        // station clears another station's pending print.
        reimpressas.unite(guardado->reimpressas);
        guardados.insert(arquivo, guardado);
    }
    m_guardados = guardados;
    // A label reprinted from another workstation's checked-orders window came out too.
    for (ResumoEstacao& r : resumos)
        r.impressoesPendentes.removeIf(
            [&](const ImpressaoPendente& p) { return reimpressas.contains(ImpressoesPendentes::chave(p.pedido, p.impressao)); });
    return resumos;
}

QList<ResumoEstacao> resumirTurno(const QString& pasta, const QString& reserva, const QDate& dia)
{
    // A new ResumosTurno keeps nothing between calls, so every journal is read from its start.
    return ResumosTurno().resumir(pasta, reserva, dia);
}
