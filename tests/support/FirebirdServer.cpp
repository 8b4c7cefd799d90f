/*
 * Starts a private Firebird 3 server in a temporary folder and hands out databases on it. The
 * constructor builds a configuration root that mirrors the installed one, writes databases.conf
 * and, for a chosen free port, firebird.conf. On the first attempt it creates the security
 * database with the embedded isql-fb. It then starts the server with FIREBIRD and FIREBIRD_LOCK
 * pointing into the folder and polls until the port accepts TCP. A failed start is retried on a
 * new port up to three times. createDatabase retries its attachment until the server accepts one,
 * and stop sends SIGTERM and then SIGKILL.
 */
#include "support/FirebirdServer.h"

#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/dbscript/SqlScript.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char* const kInstalledRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char* const kServerProgram = "/usr/sbin/firebird";
const char* const kIsql = "isql-fb";
const char* const kLegacySecurityScript = "/usr/share/firebird/3.0/security.sql";
// kStartSeconds bounds each start, the isql run, the wait after a kill and the attachment retries;
// kStopSeconds is the grace period after SIGTERM.
constexpr int kStartSeconds = 20;
constexpr int kStartAttempts = 3;
constexpr int kStopSeconds = 3;

// Every failure of this file throws, prefixed with the server's name, which lets the constructor's
// retry loop catch a failed start.
[[noreturn]] void fail(const QString& why)
{
    throw std::runtime_error(QStringLiteral("Servidor Firebird de teste: %1").arg(why).toStdString());
}

// A port of 127.0.0.1 that nothing listens on now (the kernel's choice for a socket bound to port 0).
int freeLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed sin_port lets the kernel choose the port; closing the socket frees it again, so
    // the port is only likely to stay free.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                       && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(fd);
    if (!bound)
        fail(QStringLiteral("nenhuma porta livre em 127.0.0.1"));
    return ntohs(address.sin_port);
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // Compares the written size with the whole text, so a short write also fails.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        fail(QStringLiteral("não foi possível gravar %1: %2").arg(path, file.errorString()));
}

// The configuration root: the installed one, with this server's own firebird.conf and databases.conf (written later:
// only the test's aliases, no security database of the machine). The character sets' module must lie inside the
// root itself: loaded through a link, the engine takes it for another module and knows no character set.
void buildConfigurationRoot(const QString& root)
{
    const QDir installed(QString::fromLatin1(kInstalledRoot));
    QDir().mkpath(root);
    // QDir::System also lists special entries such as broken links, so they get linked too.
    for (const QString& name : installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        // These two are written later; a link here would make writeFile write through it into the
        // installed files.
        if (name == QLatin1String("firebird.conf") || name == QLatin1String("databases.conf"))
            continue;
        // root ends with '/', which the callers' "root/" provides, so root + name forms a path.
        if (name == QLatin1String("intl")) {
            QDir(root).mkdir(name);
            const QDir intl(installed.filePath(name));
            for (const QString& file : intl.entryList(QDir::Files))
                if (!QFile::copy(intl.filePath(file), root + name + u'/' + file))
                    fail(QStringLiteral("não foi possível copiar %1 para a raiz privada").arg(intl.filePath(file)));
        } else if (!QFile::link(installed.filePath(name), root + name)) {
            fail(QStringLiteral("não foi possível ligar %1 à raiz privada").arg(installed.filePath(name)));
        }
    }
}

} // namespace

bool FirebirdServer::isListening(int port)
{
    // True only when something accepts a TCP connection on that loopback port.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

FirebirdServer::FirebirdServer() : FirebirdServer(Options{}) {}

FirebirdServer::FirebirdServer(const Options& options) : m_options(options)
{
    if (!m_dir.isValid())
        fail(QStringLiteral("pasta temporária: %1").arg(m_dir.errorString()));
    if (!QFile::exists(QString::fromLatin1(kServerProgram)))
        fail(QStringLiteral("o servidor Firebird 3 não está instalado (pacote firebird3.0-server)"));
    // The lock folder must exist before any engine, embedded or server, uses FIREBIRD_LOCK.
    QDir(m_dir.path()).mkpath(QStringLiteral("lock"));
    buildConfigurationRoot(m_dir.filePath(QStringLiteral("root/")));
    QByteArray aliases;
    // Each alias becomes "alias = <folder>/file": {"emp", "server1.fdb"} gives "emp =
    // <folder>/server1.fdb".
    for (const auto& [alias, file] : m_options.aliases)
        aliases += QStringLiteral("%1 = %2\n").arg(alias, m_dir.filePath(file)).toUtf8();
    writeFile(m_dir.filePath(QStringLiteral("root/databases.conf")), aliases);
    // Each attempt takes a new port and rewrites firebird.conf. The security database is made only
    // once, because its file does not depend on the port.
    for (int attempt = 1;; ++attempt) {
        m_port = freeLoopbackPort();
        writeConfiguration();
        if (attempt == 1)
            createSecurityDatabase();
        try {
            start();
            return;
        } catch (const std::runtime_error&) {
            // Another program may have taken the port between its choice and the server's start.
            if (attempt == kStartAttempts)
                throw;
        }
    }
}

FirebirdServer::~FirebirdServer()
{
    stop();
}

QString FirebirdServer::address() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

QString FirebirdServer::databaseAt(const QString& path) const
{
    return address() + u':' + path;
}

QString FirebirdServer::filePath(const QString& database)
{
    return database.section(u':', 1);
}

void FirebirdServer::writeConfiguration()
{
    // .arg(m_port) fills %1 and the two-string .arg fills %2 and %3; without legacyAuth %3 is
    // empty and the server keeps its default authentication.
    writeFile(m_dir.filePath(QStringLiteral("root/firebird.conf")),
              QStringLiteral("RemoteServicePort = %1\n"
                             "RemoteBindAddress = 127.0.0.1\n"
                             "SecurityDatabase = %2\n"
                             "ServerMode = Super\n"
                             "%3")
                  .arg(m_port)
                  .arg(m_dir.filePath(QStringLiteral("security3.fdb")),
                       m_options.legacyAuth ? QStringLiteral("AuthServer = Legacy_Auth\n"
                                                             "UserManager = Legacy_UserManager\n"
                                                             "WireCrypt = Disabled\n")
                                            : QString())
                  .toUtf8());
}

QProcessEnvironment FirebirdServer::serverEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // FIREBIRD makes both the server and the embedded isql read the private root; FIREBIRD_LOCK
    // keeps their lock files apart from the machine's server.
    environment.insert(QStringLiteral("FIREBIRD"), m_dir.filePath(QStringLiteral("root")));
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.filePath(QStringLiteral("lock")));
    return environment;
}

void FirebirdServer::createSecurityDatabase()
{
    // Created by the embedded engine under the private root, whose firebird.conf names this very file as the
    // security database: the SRP plugin then keeps SYSDBA's password in it.
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // -q suppresses the banner; the script comes through stdin.
    isql.start(QString::fromLatin1(kIsql), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    if (!isql.waitForStarted(kStartSeconds * 1000))
        fail(QStringLiteral("%1 não inicia (pacote firebird3.0-utils): %2").arg(QLatin1String(kIsql), isql.errorString()));
    // The legacy user manager needs the whole legacy schema, whose script makes SYSDBA with the stock password.
    const QString usuario = m_options.legacyAuth
        ? QStringLiteral("input '%1';\nalter user SYSDBA password '%2' using plugin Legacy_UserManager;\n")
              .arg(QLatin1String(kLegacySecurityScript), SenhaSysdba)
        : QStringLiteral("create user SYSDBA password '%1' using plugin Srp;\n").arg(SenhaSysdba);
    isql.write(QStringLiteral("create database '%1';\n%2commit;\n")
                   .arg(m_dir.filePath(QStringLiteral("security3.fdb")), usuario)
                   .toUtf8());
    // Closing stdin ends isql's input, so it runs the script and exits.
    isql.closeWriteChannel();
    const bool finished = isql.waitForFinished(kStartSeconds * 1000);
    const QString output = QString::fromLocal8Bit(isql.readAll()).trimmed();
    // Any output counts as a failure too, since a quiet run of this script is expected to print
    // nothing and error text would land here.
    if (!finished || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0 || !output.isEmpty())
        fail(QStringLiteral("a base de segurança não foi criada em %1 s: %2").arg(kStartSeconds).arg(output));
}

void FirebirdServer::start()
{
    m_server.setProcessEnvironment(serverEnvironment());
    // Append keeps the output of every start, restarts included, in one log that the failure
    // message reads whole.
    m_server.setStandardOutputFile(m_dir.filePath(QStringLiteral("server.log")), QIODevice::Append);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // A test process that dies without its destructors takes its server with it.
    m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_server.start(QString::fromLatin1(kServerProgram), {});
    if (!m_server.waitForStarted(kStartSeconds * 1000))
        fail(QStringLiteral("%1 não inicia: %2").arg(QLatin1String(kServerProgram), m_server.errorString()));
    QDeadlineTimer deadline(kStartSeconds * 1000);
    // waitForFinished(50) acts as a 50 ms pause that ends early when the server exits.
    while (!isListening(m_port) && m_server.state() == QProcess::Running && !deadline.hasExpired())
        m_server.waitForFinished(50);
    // Checked again because the loop ends for three different reasons: listening, exit or
    // deadline.
    if (isListening(m_port) && m_server.state() == QProcess::Running)
        return;
    // The server is stopped before its log is read and fail throws, which the constructor catches
    // to retry on another port.
    stop();
    QFile log(m_dir.filePath(QStringLiteral("server.log")));
    log.open(QIODevice::ReadOnly);
    fail(QStringLiteral("o servidor não escutou na porta %1 em %2 s: %3")
             .arg(m_port)
             .arg(kStartSeconds)
             .arg(QString::fromLocal8Bit(log.readAll()).trimmed()));
}

void FirebirdServer::killAndRestart()
{
    // SIGKILL gives the server no chance to close its databases; start then reuses the same m_port
    // and configuration.
    m_server.kill();
    m_server.waitForFinished(kStartSeconds * 1000);
    start();
}

void FirebirdServer::stop()
{
    // Does nothing when no server runs, so the destructor after a failed start or a second stop
    // has no effect.
    if (m_server.state() == QProcess::NotRunning)
        return;
    // SIGTERM: the server closes its databases and ends, but with some attachments left (a network cut, an
    // attachment deleted from MON$ATTACHMENTS) its shutdown never finishes. Its files are private and crash-safe.
    m_server.terminate();
    // SIGKILL follows when SIGTERM has not ended the server within kStopSeconds.
    if (!m_server.waitForFinished(kStopSeconds * 1000)) {
        m_server.kill();
        m_server.waitForFinished(kStartSeconds * 1000);
    }
}

QString FirebirdServer::createDatabase(const QString& scriptPath)
{
    // ++m_databases numbers the files server1.fdb, server2.fdb and so on, the names that
    // Options::aliases refer to.
    const QString database = databaseAt(m_dir.filePath(QStringLiteral("server%1.fdb").arg(++m_databases)));
    // A server that has just started listening may need a moment before it accepts attachments.
    std::unique_ptr<Attachment> attachment;
    QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!attachment) {
        try {
            // A DbError within the deadline is retried every 200 ms; after the deadline the last
            // one propagates.
            attachment = Attachment::create(DatabaseLogin{database, QStringLiteral("SYSDBA"), SenhaSysdba, 3}, false);
        } catch (const DbError&) {
            if (deadline.hasExpired())
                throw;
            QThread::msleep(200);
        }
    }
    // The script runs on the same attachment; an empty path leaves the database as created.
    if (!scriptPath.isEmpty())
        runSqlScriptFile(*attachment, scriptPath);
    return database;
}

QStringList FirebirdServer::connectionParams(const QString& database)
{
    return {QStringLiteral("Database=") + database, QStringLiteral("User_Name=SYSDBA"),
            QStringLiteral("Password=") + SenhaSysdba, QStringLiteral("SQLDialect=3")};
}
