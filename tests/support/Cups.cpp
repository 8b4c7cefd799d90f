/*
 * Runs a private CUPS scheduler and a fake raw-TCP printer for printing tests. The constructor
 * writes a cupsd configuration that keeps every directory inside a temporary folder and starts
 * cupsd in the foreground. It then polls the scheduler's Unix socket until it accepts a
 * connection, and only after that points CUPS_SERVER at it, so libcups calls made later in this
 * process reach it. Command-line tools get the socket explicitly through -h. ImpressoraSocket
 * accepts connections on a background thread, reads each one to its end and queues the bytes under
 * a mutex; proximoTrabalho takes them off the queue in arrival order.
 */
#include "support/Cups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Throws when the file cannot be opened or the write reports an error, so the constructor stops
// before cupsd starts with a missing configuration.
void gravar(const QString& caminho, const QString& texto)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0)
        throw std::runtime_error("não gravou " + caminho.toStdString());
}

// Readiness probe: true only when something accepts a connection on the Unix socket path; the
// probe socket is closed either way.
bool aceitaConexao(const QString& socketUnix)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    const QByteArray caminho = QFile::encodeName(socketUnix);
    // qstrncpy copies at most sizeof sun_path - 1 bytes and always terminates the string, so a
    // longer path is cut short.
    qstrncpy(endereco.sun_path, caminho.constData(), sizeof endereco.sun_path);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0;
    ::close(fd);
    return ok;
}

} // namespace

CupsTeste::CupsTeste()
{
    if (!m_pasta.isValid())
        throw std::runtime_error("sem pasta temporária para o CUPS");
    // The backends run as the lp user and read the spooled files by name, so the folder must let them through.
    ::chmod(QFile::encodeName(m_pasta.path()).constData(), 0711);
    const QDir pasta(m_pasta.path());
    // mkpath creates intermediate folders too, so "raiz" and "spool" come into being with their
    // subfolders.
    for (const char* sub : {"raiz/ppd", "raiz/ssl", "spool/tmp", "cache", "estado", "log"})
        pasta.mkpath(QString::fromLatin1(sub));

    // Listen names the Unix socket from servidor(), so no TCP port is taken and schedulers of
    // tests running side by side do not clash.
    gravar(pasta.filePath("cupsd.conf"), QStringLiteral(
        "Listen %1\n"
        "LogLevel warn\n"
        "Browsing No\n"
        "WebInterface No\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n").arg(servidor()));
    // Every %1 is the same argument, so each spool, cache, state and log directory lies inside the
    // temporary folder.
    gravar(pasta.filePath("cups-files.conf"), QStringLiteral(
        "ServerRoot %1/raiz\n"
        "RequestRoot %1/spool\n"
        "TempDir %1/spool/tmp\n"
        "CacheDir %1/cache\n"
        "StateDir %1/estado\n"
        "ErrorLog %1/log/error_log\n"
        "AccessLog %1/log/access_log\n"
        "PageLog %1/log/page_log\n"
        "SystemGroup root\n").arg(pasta.path()));

    // Merged channels let readAll in the failure message show both stdout and stderr.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as this QProcess's own child, so terminate() in the
    // destructor reaches the scheduler itself.
    m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                  {"-f", "-c", pasta.filePath("cupsd.conf"), "-s", pasta.filePath("cups-files.conf")});
    if (!m_cupsd.waitForStarted(5000))
        throw std::runtime_error("cupsd não iniciou: " + m_cupsd.errorString().toStdString());
    QElapsedTimer relogio;
    relogio.start();
    // Polls every 20 ms; gives up when cupsd has exited or 10 s have passed, reporting its output
    // followed by its error log.
    while (!aceitaConexao(servidor())) {
        if (m_cupsd.state() != QProcess::Running || relogio.elapsed() > 10000)
            throw std::runtime_error("cupsd não responde: " + QString::fromLocal8Bit(m_cupsd.readAll()).toStdString()
                                     + registro().toStdString());
        QThread::msleep(20);
    }

    // Saves whether the variable was set at all, so the destructor can tell "unset" apart from
    // "set to empty".
    m_haviaServidor = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_servidorAnterior = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(servidor()));
    cupsSetServer(nullptr); // forget a server libcups may have chosen already: the next request reads CUPS_SERVER
}

CupsTeste::~CupsTeste()
{
    if (m_haviaServidor)
        qputenv("CUPS_SERVER", m_servidorAnterior);
    else
        qunsetenv("CUPS_SERVER");
    // Called again after restoring the variable, so later libcups requests in this process read
    // the restored CUPS_SERVER rather than reusing this scheduler.
    cupsSetServer(nullptr);
    m_cupsd.terminate();
    // Gives cupsd 5 s to exit after SIGTERM before sending SIGKILL.
    if (!m_cupsd.waitForFinished(5000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(2000);
    }
}

QString CupsTeste::servidor() const
{
    return QDir(m_pasta.path()).filePath("cups.sock");
}

void CupsTeste::adicionarFila(const QString& nome, const QString& uri, const QStringList& extras)
{
    // -E enables the new queue and makes it accept jobs.
    executar(QStringLiteral("lpadmin"), QStringList{"-p", nome, "-v", uri, "-E"} + extras);
}

void CupsTeste::executar(const QString& programa, const QStringList& argumentos)
{
    QProcess ferramenta;
    ferramenta.setProcessChannelMode(QProcess::MergedChannels);
    // The -h option comes before the caller's arguments, so each tool talks to this scheduler
    // whatever CUPS_SERVER holds; a 15 s timeout, a crash or a non-zero exit code all throw.
    ferramenta.start(programa, QStringList{"-h", servidor()} + argumentos);
    if (!ferramenta.waitForFinished(15000) || ferramenta.exitStatus() != QProcess::NormalExit
        || ferramenta.exitCode() != 0)
        throw std::runtime_error((programa + " falhou: ").toStdString()
                                 + QString::fromLocal8Bit(ferramenta.readAll()).toStdString());
}

QList<CupsTeste::Trabalho> CupsTeste::trabalhos(const QString& fila) const
{
    cups_job_t* jobs = nullptr;
    // CUPS_HTTP_DEFAULT uses the server that CUPS_SERVER names, which the constructor set; myjobs
    // 0 lists every user's jobs and CUPS_WHICHJOBS_ALL includes finished ones.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, fila.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<Trabalho> lista;
    for (int i = 0; i < n; ++i)
        lista.append({jobs[i].id, QString::fromUtf8(jobs[i].title), int(jobs[i].state)});
    cupsFreeJobs(n, jobs);
    // Sorting by id gives the oldest-first order whatever order the scheduler returns.
    std::sort(lista.begin(), lista.end(), [](const Trabalho& a, const Trabalho& b) { return a.id < b.id; });
    return lista;
}

QList<CupsTeste::Trabalho> CupsTeste::aguardarTrabalhosTerminados(const QString& fila, int quantos, int timeoutMs) const
{
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        const QList<Trabalho> lista = trabalhos(fila);
        // States 7, 8 and 9 (cancelled, aborted, completed) count as finished.
        const auto terminados = std::count_if(lista.begin(), lista.end(), [](const Trabalho& t) { return t.estado >= 7; });
        // Returns every job, unfinished ones too: with quantos 2 and states 9, 7 and 5, two are
        // finished and all three are returned.
        if (terminados >= quantos)
            return lista;
        // The timeout is checked only after a query, so even timeoutMs 0 gets one look at the
        // queue.
        if (relogio.elapsed() > timeoutMs)
            throw std::runtime_error(QStringLiteral("%1 trabalho(s) de %2 terminaram na fila %3 em %4 ms\n%5")
                                         .arg(terminados)
                                         .arg(quantos)
                                         .arg(fila)
                                         .arg(timeoutMs)
                                         .arg(registro())
                                         .toStdString());
        QThread::msleep(50);
    }
}

QString CupsTeste::registro() const
{
    QFile f(QDir(m_pasta.path()).filePath("log/error_log"));
    // Empty when the log cannot be opened, for instance before cupsd has written anything.
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

ImpressoraSocket::ImpressoraSocket()
{
    m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    // The zeroed sin_port binds port 0, so the kernel picks a free port, which getsockname then
    // reads back.
    if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0
        || ::listen(m_escuta, 4) != 0
        || ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
        throw std::runtime_error("a impressora de teste não escuta em 127.0.0.1");
    m_porta = ntohs(endereco.sin_port);
    // The thread starts last, once the socket listens and m_porta is known.
    m_atendente = std::thread([this] { atender(); });
}

ImpressoraSocket::~ImpressoraSocket()
{
    ::shutdown(m_escuta, SHUT_RDWR); // wakes the blocked accept
    // Joining before close means the thread never calls accept4 on a closed descriptor.
    m_atendente.join();
    ::close(m_escuta);
}

QString ImpressoraSocket::uri() const
{
    return QStringLiteral("socket://127.0.0.1:%1").arg(m_porta);
}

QByteArray ImpressoraSocket::proximoTrabalho(int timeoutMs)
{
    std::unique_lock trava(m_mutex);
    // The predicate covers spurious wakeups and also jobs that arrived before this call; jobs come
    // back in arrival order.
    if (!m_chegou.wait_for(trava, std::chrono::milliseconds(timeoutMs), [this] { return !m_trabalhos.empty(); }))
        throw std::runtime_error("nenhum trabalho chegou à impressora de teste");
    QByteArray trabalho = m_trabalhos.front();
    m_trabalhos.pop_front();
    return trabalho;
}

void ImpressoraSocket::atender()
{
    for (;;) {
        const int conexao = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
        if (conexao < 0 && errno == EINTR)
            continue;
        // Any other accept error, such as the one that follows shutdown in the destructor, ends
        // the thread.
        if (conexao < 0)
            return;
        QByteArray trabalho;
        char bloco[4096];
        ssize_t n;
        // Reads until the sender closes the connection (recv returns 0) or an error occurs;
        // whatever arrived on the connection makes up one job.
        while ((n = ::recv(conexao, bloco, sizeof bloco, 0)) > 0)
            trabalho.append(bloco, n);
        ::close(conexao);
        {
            std::lock_guard trava(m_mutex);
            m_trabalhos.push_back(trabalho);
        }
        // Notified after the lock is released, so a woken waiter can take the mutex at once.
        m_chegou.notify_all();
    }
}
