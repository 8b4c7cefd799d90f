#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private Firebird 3 server for the tests and benchmarks that need one: its own process, listening on a free port
// of 127.0.0.1 only, with its own configuration root, security database (SYSDBA with the password of the station's
// default CHAVE) and lock folder, all in a temporary folder that goes away with this object. The machine's own
// Firebird server and its configuration are never touched. It runs as the user of the process that starts it, so
// the databases it creates are that user's files. A server that cannot be started gives a std::runtime_error saying
// why, so those tests fail rather than pass unseen.
class FirebirdServer
{
public:
    static inline const QString SenhaSysdba = QStringLiteral("plumtreex");

    struct Options {
        // Names of databases.conf, each for a file of this server's folder (e.g. "server1.fdb": the first database
        // createDatabase makes).
        QList<QPair<QString, QString>> aliases;
        // As older server generations speak: legacy login only (SYSDBA in a full legacy security database) and no
        // wire encryption.
        bool legacyAuth = false;
    };

    FirebirdServer();                                 // started and accepting attachments when this returns
    explicit FirebirdServer(const Options& options);
    ~FirebirdServer();   // stopped
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    int port() const { return m_port; }
    qint64 pid() const { return m_server.processId(); }
    // "127.0.0.1/PORT", the host part of a database name on this server.
    QString address() const;
    // The server form "127.0.0.1/PORT:/path" of a database file.
    QString databaseAt(const QString& path) const;
    // The file part of a database name on this server.
    static QString filePath(const QString& database);

    // A new database (page size 8192, dialect 3, WIN1252) in this server's folder, filled by the script file when
    // one is given. Gives the server form of its name.
    QString createDatabase(const QString& scriptPath = QString());
    // Parameter lines for a connection to a database of this server.
    static QStringList connectionParams(const QString& database);

    static bool isListening(int port);

    // A crash of the server: killed (SIGKILL) and started again on the same port. Attachments are lost.
    void killAndRestart();

private:
    void writeConfiguration();
    void createSecurityDatabase();
    void start();
    void stop();
    QProcessEnvironment serverEnvironment() const;

    QTemporaryDir m_dir;
    Options m_options;
    int m_port = 0;
    QProcess m_server;
    int m_databases = 0;
};
