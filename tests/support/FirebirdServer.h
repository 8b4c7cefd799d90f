#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A Firebird 3 server on 127.0.0.1:3050 for the tests that need one. When none answers, it is started through its
// init script (scripts/setup gives SYSDBA the password of the station's default CHAVE); a server that cannot be started gives
// a std::runtime_error saying why, so those tests fail rather than pass unseen.
// Test processes run side by side: each holds a shared lock while it uses the server, and the process that started
// it stops it (by the guardian's PID) only once no other process holds the lock. A server that was already running
// is left running.
class FirebirdServer
{
public:
    static constexpr int Port = 3050;
    static inline const QString SenhaSysdba = QStringLiteral("plumtreex");

    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    // A new database (page size 8192, dialect 3, WIN1252) in a folder of user firebird that goes away with this
    // object, filled by the script file when one is given. Gives the server form "127.0.0.1:/path".
    QString createDatabase(const QString& scriptPath = QString());
    // Parameter lines for a connection to a database of this server.
    static QStringList connectionParams(const QString& database);

    static bool isListening(int port = Port);

private:
    void start();
    void stop();

    int m_usersLock = -1;
    bool m_started = false;
    long m_guardPid = 0;
    QTemporaryDir m_dir;
    int m_databases = 0;
};
