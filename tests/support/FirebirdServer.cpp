#include "support/FirebirdServer.h"

#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/dbscript/SqlScript.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char* const kUsersLock = "/tmp/varnek-firebird-server.users";
const char* const kStartLock = "/tmp/varnek-firebird-server.start";
const char* const kInitScript = "/etc/init.d/firebird3.0";
const char* const kGuardian = "/usr/sbin/fbguard";
constexpr int kStartSeconds = 20;

[[noreturn]] void fail(const QString& why)
{
    throw std::runtime_error(QStringLiteral("Servidor Firebird de teste: %1").arg(why).toStdString());
}

int openLock(const char* path)
{
    const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(QStringLiteral("não foi possível abrir %1").arg(QString::fromLatin1(path)));
    return fd;
}

// Holds an exclusive lock on a file for one scope.
class ExclusiveLock
{
public:
    explicit ExclusiveLock(const char* path) : m_fd(openLock(path)) { flock(m_fd, LOCK_EX); }
    ~ExclusiveLock() { ::close(m_fd); }

private:
    int m_fd;
};

QList<long> pidsNamed(const QString& name)
{
    QList<long> pids;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const long pid = entry.toLong(&numeric);
        if (!numeric)
            continue;
        QFile comm(QStringLiteral("/proc/%1/comm").arg(entry));
        if (comm.open(QIODevice::ReadOnly) && QString::fromLatin1(comm.readAll()).trimmed() == name)
            pids.append(pid);
    }
    return pids;
}

void chownToFirebird(const QString& path)
{
    const passwd* user = getpwnam("firebird");
    if (!user)
        fail(QStringLiteral("o usuário firebird não existe (pacote firebird3.0-server)"));
    if (chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0)
        fail(QStringLiteral("não foi possível entregar %1 ao usuário firebird").arg(path));
}

} // namespace

bool FirebirdServer::isListening(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

FirebirdServer::FirebirdServer()
{
    m_usersLock = openLock(kUsersLock);
    flock(m_usersLock, LOCK_SH);   // waits while a finishing run stops the server
    try {
        ExclusiveLock starting(kStartLock);
        if (!isListening())
            start();
    } catch (...) {
        ::close(m_usersLock);
        throw;
    }
    if (!m_dir.isValid())
        fail(QStringLiteral("pasta temporária: %1").arg(m_dir.errorString()));
    chownToFirebird(m_dir.path());
}

FirebirdServer::~FirebirdServer()
{
    if (m_started) {
        flock(m_usersLock, LOCK_EX);   // every other test process is done with the server
        ExclusiveLock starting(kStartLock);
        stop();
    }
    ::close(m_usersLock);
}

void FirebirdServer::start()
{
    if (!QFile::exists(QString::fromLatin1(kInitScript)) || !QFile::exists(QString::fromLatin1(kGuardian)))
        fail(QStringLiteral("o servidor Firebird 3 não está instalado (pacote firebird3.0-server)"));
    if (geteuid() != 0)
        fail(QStringLiteral("nenhum servidor escuta em 127.0.0.1:%1 e só root pode iniciá-lo").arg(Port));
    // The server runs as user firebird and needs its lock and run folders to be its own.
    if (QProcess::execute(QStringLiteral("install"), {QStringLiteral("-d"), QStringLiteral("-o"), QStringLiteral("firebird"),
                                                      QStringLiteral("-g"), QStringLiteral("firebird"), QStringLiteral("-m"),
                                                      QStringLiteral("0770"), QStringLiteral("/tmp/firebird"),
                                                      QStringLiteral("/run/firebird3.0")}) != 0)
        fail(QStringLiteral("não foi possível preparar /tmp/firebird e /run/firebird3.0"));
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QString::fromLatin1(kInitScript), {QStringLiteral("start")});
    script.waitForFinished(kStartSeconds * 1000);
    const QString output = QString::fromLocal8Bit(script.readAll()).trimmed();
    QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!isListening() && !deadline.hasExpired())
        QThread::msleep(50);
    if (!isListening())
        fail(QStringLiteral("o script de início não pôs o servidor a escutar na porta %1: %2").arg(Port).arg(output));
    const QList<long> guardians = pidsNamed(QStringLiteral("fbguard"));
    m_guardPid = guardians.isEmpty() ? 0 : guardians.first();
    m_started = m_guardPid != 0;
}

void FirebirdServer::stop()
{
    ::kill(pid_t(m_guardPid), SIGTERM);   // the guardian takes the server down with it
    QDeadlineTimer deadline(kStartSeconds * 1000);
    while ((::kill(pid_t(m_guardPid), 0) == 0 || isListening()) && !deadline.hasExpired())
        QThread::msleep(50);
}

QString FirebirdServer::createDatabase(const QString& scriptPath)
{
    const QString path = m_dir.filePath(QStringLiteral("server%1.fdb").arg(++m_databases));
    const QString database = QStringLiteral("127.0.0.1:") + path;
    // A server that has just been started (perhaps right after another test stopped it) may listen before it
    // accepts attachments: give it a few seconds.
    std::unique_ptr<Attachment> attachment;
    QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!attachment) {
        try {
            attachment = Attachment::create(DatabaseLogin{database, QStringLiteral("SYSDBA"), FirebirdServer::SenhaSysdba, 3}, false);
        } catch (const DbError&) {
            if (deadline.hasExpired())
                throw;
            QThread::msleep(200);
        }
    }
    if (!scriptPath.isEmpty())
        runSqlScriptFile(*attachment, scriptPath);
    return database;
}

QStringList FirebirdServer::connectionParams(const QString& database)
{
    return {QStringLiteral("Database=") + database, QStringLiteral("User_Name=SYSDBA"),
            QStringLiteral("Password=") + FirebirdServer::SenhaSysdba, QStringLiteral("SQLDialect=3")};
}
