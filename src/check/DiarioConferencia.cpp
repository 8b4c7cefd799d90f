/*
 * Implements the station's scan journal: the per-folder locks that keep one writer, the append
 * path with its fallback to a reserve folder, and the readers that rebuild unfinished work.
 * bloquear takes an exclusive flock on "<estação>.trava" in the journal folder and in the reserve,
 * and records in m_semTrava when only the reserve could be locked. registrar formats entries and
 * writes them through m_principal or, failing that, m_arquivoReserva; naReserva keeps the rest of
 * a day in the reserve once it went there. The readers all go through percorrerRecentes, which
 * feeds the two newest days' entries to the analysis in hand.
 */
#include "check/DiarioConferencia.h"

#include "check/ImpressoesPendentes.h"

#include "platform/install/ArquivoCompartilhado.h"
#include "platform/install/InstallDir.h"
#include "platform/text/ErroSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Loops until every byte is written, since write may take only part: for 10 bytes, a call
// returning 4 leaves 6 for the next one. EINTR retries; an error or a zero-byte write returns
// false with part of the data possibly written.
bool escreverTudo(int fd, const QByteArray& bytes)
{
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        feito += n;
    }
    return true;
}

} // namespace

DiarioConferencia::DiarioConferencia(const QString& pasta, const QString& estacao, const QString& reserva)
    : m_pasta(pasta), m_estacao(estacao), m_reserva(reserva)
{
}

// Closing each descriptor also releases its flock, so the journal is free for another station once
// this object dies.
DiarioConferencia::~DiarioConferencia()
{
    for (const int fd : {m_trava, m_travaReserva})
        if (fd >= 0)
            ::close(fd);
}

// Returns the locked descriptor, or -1 with `motivo` set when the folder or file cannot be made or
// opened; throws EDiarioOcupado when another process holds the lock.
int DiarioConferencia::travar(const QString& pasta, QString& motivo) const
{
    if (!criarPastaCompartilhada(pasta)) {
        motivo = QStringLiteral("a pasta não pôde ser criada");
        return -1;
    }
    const QByteArray caminho = QFile::encodeName(pasta + u'/' + m_estacao + QStringLiteral(".trava"));
    int fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0664);
    // A lock another operator made before such files were shared with the group: the lock is taken all the same
    // (flock asks only to read it); the process number stays the one written before.
    const bool soLeitura = fd < 0 && errno == EACCES;
    if (soLeitura)
        fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        motivo = textoErroSistema(errno);
        return -1;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of hanging the station at
    // start.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int erro = errno;
        char texto[32] = {};
        // Reads the holder's process number from the start of the file, at most 31 bytes so the
        // buffer stays terminated; a failed read gives -1, which becomes an empty text and then
        // "?" in the message.
        const ssize_t n = ::pread(fd, texto, sizeof texto - 1, 0);
        ::close(fd);
        if (erro != EWOULDBLOCK) {
            motivo = textoErroSistema(erro);
            return -1;
        }
        const QString processo = QString::fromLatin1(texto, n > 0 ? n : 0).trimmed();
        throw EDiarioOcupado(QStringLiteral("A estação %1 já está aberta nesta pasta de instalação pelo processo %2: o "
                                            "diário de conferência tem um só escritor. Feche a outra antes de abrir esta.")
                                 .arg(m_estacao, processo.isEmpty() ? QStringLiteral("?") : processo)
                                 .toStdString());
    }
    // Truncating first keeps a shorter process number from leaving digits of a longer one behind:
    // "12345\n" over "987\n" would read "987\n5\n" otherwise.
    if (!soLeitura) {
        compartilharComOGrupo(fd, pasta);
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        if (::ftruncate(fd, 0) == 0)
            escreverTudo(fd, pid);
    }
    return fd;
}

// Does nothing once either lock is held. A failure on the journal folder alone only sends the
// entries to the reserve; it throws only when both fail or when either is busy.
void DiarioConferencia::bloquear()
{
    if (m_trava >= 0 || m_travaReserva >= 0)
        return;
    QString motivo, motivoReserva = QStringLiteral("sem pasta de reserva");
    m_trava = travar(m_pasta, motivo);
    try {
        if (!m_reserva.isEmpty())
            m_travaReserva = travar(m_reserva, motivoReserva);
    } catch (const EDiarioOcupado&) {
        // Another station of this installation and workstation writes this reserve: it is the journal's writer.
        if (m_trava >= 0)
            ::close(std::exchange(m_trava, -1));
        throw;
    }
    // Both failed (or the journal failed and there is no reserve, whose reason stays "sem pasta de
    // reserva").
    if (m_trava < 0 && m_travaReserva < 0)
        throw std::runtime_error(QStringLiteral("O diário de conferência não pode ser travado em %1 (%2) nem na reserva %3 "
                                                "(%4): sem a trava, outra estação poderia escrever no mesmo diário. "
                                                "Corrija a permissão da pasta %1 e abra a estação de novo.")
                                     .arg(m_pasta, motivo, m_reserva.isEmpty() ? QStringLiteral("-") : m_reserva,
                                          motivoReserva)
                                     .toStdString());
    // A non-empty m_semTrava is what makes registrar skip the journal folder for every day.
    if (m_trava < 0)
        m_semTrava = QStringLiteral("a trava do diário não pôde ser criada (%1)").arg(motivo);
}

// A missing lock file means nobody holds it. Only EWOULDBLOCK counts as busy: a shared lock
// conflicts with the writer's exclusive one, and any other flock error reports not in use.
bool DiarioConferencia::emUso(const QString& pasta, const QString& estacao)
{
    const QString caminho = pasta + u'/' + estacao + QStringLiteral(".trava");
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ocupada = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);   // also lets the probe's own lock go
    return ocupada;
}

QString DiarioConferencia::pastaPadrao() { return pastaInstalacao() + QStringLiteral("/Conferencia"); }

QString DiarioConferencia::estacaoPadrao() { return nomeSeguro(QSysInfo::machineHostName()); }

QString DiarioConferencia::pastaReservaPadrao()
{
    QString estado = qEnvironmentVariable("XDG_STATE_HOME");
    if (estado.isEmpty())
        estado = QDir::homePath() + QStringLiteral("/.local/state");
    return pastaReserva(estado, pastaInstalacao());
}

QString DiarioConferencia::pastaReserva(const QString& estado, const QString& instalacao)
{
    // Drops the first character (the "/" of an absolute path) and turns the other separators into
    // "_": "/opt/app" gives "<estado>/varnek/opt_app/Conferencia".
    return estado + QStringLiteral("/varnek/") + nomeSeguro(instalacao.mid(1)) + QStringLiteral("/Conferencia");
}

std::unique_ptr<DiarioConferencia> DiarioConferencia::daEstacao(const QString& sufixo)
{
    return std::make_unique<DiarioConferencia>(pastaPadrao(), estacaoPadrao() + sufixo, pastaReservaPadrao());
}

// Each character maps to one: "caixa 01" gives "caixa_01", and a leading "." becomes "_" so ".x"
// gives "_x". An empty host name gives "estacao".
QString DiarioConferencia::nomeSeguro(const QString& nomeMaquina)
{
    // ASCII letters, digits, "-", "_" and "." (not first) only: a host name is what the system says, never a path.
    QString nome;
    for (const QChar c : nomeMaquina) {
        const bool seguro = c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-' || c == u'_' || (c == u'.' && !nome.isEmpty()));
        nome += seguro ? c : u'_';
    }
    return nome.isEmpty() ? QStringLiteral("estacao") : nome;
}

QString DiarioConferencia::arquivo(const QDate& dia) const
{
    return m_pasta + u'/' + m_estacao + u'-' + dia.toString(Qt::ISODate) + QStringLiteral(".txt");
}

QString DiarioConferencia::arquivoReserva(const QDate& dia) const
{
    if (m_reserva.isEmpty())
        return QString();
    return m_reserva + u'/' + m_estacao + u'-' + dia.toString(Qt::ISODate) + QStringLiteral(".txt");
}

// The pattern's "?" are escaped so the pairs are not read as trigraphs. "?" matches any character,
// so names like "<estação>-abcd-ef-gh.txt" are listed too and dropped when the ten characters
// after the prefix are not a valid date. A day in both folders counts once.
QList<QDate> DiarioConferencia::dias() const
{
    const QString prefixo = m_estacao + u'-';
    const QStringList filtro{prefixo + QStringLiteral("?\?\?\?-?\?-?\?.txt")};
    QStringList nomes = QDir(m_pasta).entryList(filtro, QDir::Files);
    if (!m_reserva.isEmpty())
        nomes += QDir(m_reserva).entryList(filtro, QDir::Files);
    QList<QDate> dias;
    for (const QString& nome : std::as_const(nomes)) {
        const QDate dia = QDate::fromString(nome.mid(prefixo.size(), 10), Qt::ISODate);
        if (dia.isValid() && !dias.contains(dia))
            dias << dia;
    }
    std::sort(dias.begin(), dias.end());
    return dias;
}

// "#7" becomes "\#7", "a\b" becomes "a\\b" and a tab becomes "\x09". Reserving two extra
// characters covers the leading "\" and one doubled backslash without growing.
QString DiarioConferencia::escapar(const QString& texto)
{
    QString escrito;
    escrito.reserve(texto.size() + 2);
    if (texto.startsWith(u'#') || texto == QLatin1String("F2") || texto == QLatin1String("F3"))
        escrito += u'\\';
    for (const QChar c : texto) {
        if (c == u'\\')
            escrito += QLatin1String("\\\\");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            escrito += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            escrito += c;
    }
    return escrito;
}

// Reverses escapar: "\x09" gives a tab, "\#" gives "#" and "\\" gives "\". A backslash at the very
// end is kept as it stands.
QString DiarioConferencia::desescapar(const QString& linha)
{
    QString texto;
    texto.reserve(linha.size());
    for (qsizetype i = 0; i < linha.size(); ++i) {
        if (linha[i] != u'\\' || i + 1 == linha.size()) {
            texto += linha[i];
            continue;
        }
        bool hex = false;
        const ushort codigo = linha.mid(i + 2, 2).toUShort(&hex, 16);
        // Needs "x" plus two hex digits inside the line; "\x4" at the end or "\xzz" falls to the
        // else branch and yields "x" followed by the rest as plain text.
        if (linha[i + 1] == u'x' && hex && i + 3 < linha.size()) {
            texto += QChar(codigo);
            i += 3;
        } else {
            texto += linha[++i];   // "\\" and the "\" before "#", "F2", "F3"
        }
    }
    return texto;
}

// Caches one day: the file check runs only when the day changes (at start, or past midnight).
// registrar sets m_diaNaReserva itself after a reserve write, so a reserve file left by an earlier
// process and one made by this process both keep the day there.
bool DiarioConferencia::naReserva(const QDate& dia)
{
    if (m_diaConsultado != dia) {
        m_diaConsultado = dia;
        m_diaNaReserva = !m_reserva.isEmpty() && QFileInfo::exists(arquivoReserva(dia));
    }
    return m_diaNaReserva;
}

// Returns the message only on the first call for a given flag, and empty afterwards.
QString DiarioConferencia::avisar(const QString& mensagem, bool& avisado)
{
    return std::exchange(avisado, true) ? QString() : mensagem;
}

DiarioConferencia::Gravacao DiarioConferencia::registrar(Entrada entrada)
{
    return registrar(QList<Entrada>{std::move(entrada)});
}

// All entries share one time and go out as one append, so a box and the stamp it leads to land
// together or not at all.
DiarioConferencia::Gravacao DiarioConferencia::registrar(const QList<Entrada>& entradas)
{
    const QDateTime tempo = QDateTime::currentDateTime();
    const QDate dia = tempo.date();
    QString texto;
    for (const Entrada& entrada : entradas) {
        texto += QStringLiteral("# ") + textoCarimbo(tempo) + u'\t' + escapar(entrada.evento) + u'\t'
                 + escapar(entrada.pedido) + u'\t' + escapar(entrada.resultado) + u'\t' + escapar(entrada.mensagem) + u'\n';
        // A DESISTENCIA's typed line is written as given; every other event's line is escaped like
        // the fields.
        if (comLeitura(entrada.evento))
            texto += (entrada.evento == QLatin1String(Desistencia) ? entrada.leitura : escapar(entrada.leitura)) + u'\n';
    }
    const QByteArray bytes = texto.toUtf8();
    // A lookup or a refused box holds nothing a restart would take up again: it reaches the disk with the next entry
    // forced there (a box counted, a stamp, a print), or by the system's own write-back, and the station does not
    // even wait for its append (the next entry does).
    const bool semTrabalho = std::all_of(entradas.begin(), entradas.end(), [](const Entrada& e) {
        return e.evento == QLatin1String(Pedido) || (e.evento == QLatin1String(Caixa) && e.resultado != QLatin1String("OK"));
    });
    const GravacaoDiario::Descarga descarga = semTrabalho ? GravacaoDiario::Descarga::ComAProxima : GravacaoDiario::Descarga::Agora;
    // A day that went on in the reserve (in this process or one before it) stays there; so does every day of a
    // station that could not lock the journal folder.
    const bool diaNaReserva = naReserva(dia);
    // The reason shown when the journal folder is skipped: the earlier failure of today, or why it
    // could not be locked.
    const bool naPrincipal = m_semTrava.isEmpty() && !diaNaReserva;
    QString erro = diaNaReserva ? QStringLiteral("falhou mais cedo hoje") : m_semTrava;
    QByteArray naoGravadas = bytes;
    if (naPrincipal) {
        // A write that succeeded returns the default Gravacao: destination Diario, no notice.
        const ArquivoDiario::Resultado gravado = m_principal.gravar(arquivo(dia), bytes, descarga);
        if (gravado.erro.isEmpty())
            return {};
        erro = gravado.erro;
        naoGravadas = gravado.naoGravadas;
    }
    // An entry whose write went past its time may still reach the journal: the reserve's first line says so.
    const QByteArray paraReserva = naPrincipal && m_principal.presa() ? marcaReservaIncerta + naoGravadas : naoGravadas;
    const QString erroReserva = m_reserva.isEmpty() ? QStringLiteral("sem pasta de reserva")
                                                    : m_arquivoReserva.gravar(arquivoReserva(dia), paraReserva).erro;
    if (erroReserva.isEmpty()) {
        // From here on, the rest of today goes to the reserve, so reading journal then reserve
        // keeps the order.
        m_diaNaReserva = true;
        return {Gravacao::Destino::Reserva,
                avisar(QStringLiteral("Não foi possível gravar o diário de conferência em %1: %2. O diário de hoje "
                                      "continua em %3. A conferência continua.")
                           .arg(m_pasta, erro, m_reserva),
                       m_avisadoPrincipal)};
    }
    // Neither can be written (told of the one this day's entries were going to): the database stays the record,
    // and checking goes on.
    return {Gravacao::Destino::Nenhum,
            avisar(QStringLiteral("Não foi possível gravar o diário de conferência em %1: %2. A conferência continua.")
                       .arg(naPrincipal ? m_pasta : m_reserva, naPrincipal ? erro : erroReserva),
                   naPrincipal ? m_avisadoPrincipal : m_avisadoReserva)};
}

// Takes at most the two last days: of five days, mid(3) gives the fourth and fifth; of one, mid(0)
// gives it alone.
void DiarioConferencia::percorrerRecentes(const std::function<void(const Entrada&)>& entrada) const
{
    // The two newest days of this workstation (an order may go past midnight).
    const QList<QDate> todos = dias();
    for (const QDate& dia : todos.mid(std::max<qsizetype>(0, todos.size() - 2))) {
        const Ignorado ignorado = percorrerDia(arquivo(dia), arquivoReserva(dia), entrada);
        // Notes a day's skipped lines only once per journal path, even across several readers,
        // such as conferenciaInterrompida and conclusoesEmDuvida, calling this.
        if (ignorado.linhas > 0 && !m_lidosComFalha.contains(arquivo(dia))) {
            m_lidosComFalha << arquivo(dia);
            m_avisosDeLeitura << avisoIgnorado(arquivo(dia), ignorado);
        }
    }
}

// Hands over the pending notes and clears them, so each is told once.
QStringList DiarioConferencia::avisosDeLeitura() { return std::exchange(m_avisosDeLeitura, {}); }

// Each CARIMBO adds a doubt, and any CONCLUSAO of that order, whatever its result, clears all of
// its doubts. The doubts are built with no uncertain prints and not confirmed.
QList<DiarioConferencia::ConclusaoEmDuvida> DiarioConferencia::conclusoesEmDuvida() const
{
    QList<ConclusaoEmDuvida> emDuvida;
    percorrerRecentes([&](const Entrada& e) {
        if (e.evento == QLatin1String(Carimbo)) {
            const QStringList impressoes = e.resultado.split(u'/', Qt::SkipEmptyParts);
            emDuvida.append({e.pedido, lerCarimbo(e.mensagem), impressoes, {}, false, impressoes.value(0)});
        } else if (e.evento == QLatin1String(Conclusao))
            emDuvida.removeIf([&](const ConclusaoEmDuvida& d) { return d.pedido == e.pedido; });
    });
    return emDuvida;
}

// Gives the two interruption cases their own texts; any other pending print keeps the error that
// was journalled.
QList<DiarioConferencia::ImpressaoPendente> DiarioConferencia::impressoesPendentes() const
{
    ImpressoesPendentes impressoes;
    percorrerRecentes([&](const Entrada& e) { impressoes.entrada(e); });
    QList<ImpressaoPendente> pendentes;
    for (const ImpressoesPendentes::Pendente& p : impressoes.pendentes()) {
        QString motivo = p.erro;
        if (p.situacao == ImpressoesPendentes::Situacao::NaoEnviada)
            motivo = QStringLiteral("a estação parou antes de imprimir");
        else if (p.situacao == ImpressoesPendentes::Situacao::Enviada)
            motivo = QStringLiteral("a estação parou enquanto imprimia: confira se saiu antes de reimprimir");
        pendentes.append({p.pedido, p.passo, motivo, p.tempo});
    }
    return pendentes;
}

// Follows the last order opened through its events: a lookup that came out OK opens it (a unit
// count that is not a number reads as 0), and CARIMBO snapshots it into `anunciadas`, so that its
// CONCLUSAO OK can bring it back in the print phase even after another order was opened.
std::optional<DiarioConferencia::Interrompida> DiarioConferencia::conferenciaInterrompida() const
{
    std::optional<Interrompida> aberta;
    // Orders given up after their stamp was announced: the completion may be settled later (its stamp read back
    // once the database answers again), and its prints are then still to be done.
    QHash<QString, Interrompida> anunciadas;
    percorrerRecentes([&](const Entrada& e) {
        // Entries of another order than the open one (a second process on the same journal) never count into it.
        const bool daAberta = aberta && e.pedido == aberta->pedido;
        if (e.evento == QLatin1String(Pedido) && e.resultado == QLatin1String("OK")) {
            aberta = Interrompida{e.pedido, e.leitura, {}, 0, e.mensagem.toInt()};
        } else if (daAberta && e.evento == QLatin1String(Caixa) && aberta->fase != Interrompida::Fase::Impressao) {
            // A scan after an announced stamp: that completion failed and the order was still being checked.
            aberta->fase = Interrompida::Fase::Leitura;
            aberta->leituras.append({e.leitura, e.resultado});
            if (e.resultado == QLatin1String("OK"))
                ++aberta->volumesLidos;
        } else if (daAberta && e.evento == QLatin1String(Carimbo)) {
            aberta->fase = Interrompida::Fase::Gravacao;
            aberta->carimbo = lerCarimbo(e.mensagem);
            aberta->impressoesPendentes = e.resultado.split(u'/', Qt::SkipEmptyParts);
            aberta->impressaoDatada = aberta->impressoesPendentes.value(0);
            anunciadas.insert(e.pedido, *aberta);
        } else if (e.evento == QLatin1String(Conclusao) && e.resultado == QLatin1String("OK")
                   && (daAberta || anunciadas.contains(e.pedido))) {
            if (!daAberta)
                aberta = anunciadas.value(e.pedido);
            anunciadas.remove(e.pedido);
            aberta->fase = Interrompida::Fase::Impressao;
        } else if (daAberta && e.evento == QLatin1String(Envio)) {
            if (!aberta->impressoesIncertas.contains(e.resultado))
                aberta->impressoesIncertas << e.resultado;
        } else if (daAberta && e.evento == QLatin1String(Impressao)) {
            aberta->impressoesPendentes.removeAll(e.resultado);
            aberta->impressoesIncertas.removeAll(e.resultado);
        } else if (e.evento == QLatin1String(Conclusao) || e.evento == QLatin1String(Desistencia)) {
            if (e.evento == QLatin1String(Conclusao))
                anunciadas.remove(e.pedido);
            aberta.reset();
        }
        // A stamped order with no print left has nothing to resume.
        if (aberta && aberta->fase == Interrompida::Fase::Impressao && aberta->impressoesPendentes.isEmpty())
            aberta.reset();
    });
    return aberta;
}
