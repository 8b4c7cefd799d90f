#pragma once
#include "platform/db/StatementResult.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Attachment;

// The settings a connection is configured with: names of the driver pieces (kept for the record; this layer always
// talks to the Firebird client) and "Name=Value" lines, of which Database=, User_Name=, Password=, SQLDialect=
// (default 3), Connect_Timeout= (seconds a server may take to accept the attach, default 10) and Answer_Timeout=
// (seconds a server may take to answer a statement, a fetch or a commit, default 20) are honoured.
struct ConnectionSettings {
    QString connectionName, driverName, driverFunction, driverLibrary, vendorLibrary;
    bool loginPrompt = false;
    QStringList params;                         // "Name=Value" lines, in order
    QString param(const QString& name) const;   // value of the first line with that name (name case-insensitive), or ""
};

// A database connection. "Database=" as "host:/path" (or "host/port:/path") goes to a server; a plain path opens
// the file with the engine inside this process. Connection character set WIN1252. Nothing asks for a login.
// The connection opens by itself on the first statement and stays open. When a statement finds the connection gone
// (server stopped, network down, attachment killed) or the server does not answer within Answer_Timeout, it fails
// with a DbError and the attachment is dropped, so the next statement attaches again. No call waits past the
// program's end (SIGTERM): it is cut within moments.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ConnectionSettings& settings() { return m_settings; }
    const ConnectionSettings& settings() const { return m_settings; }
    bool isConfigured() const;   // a "Database=" line is present
    bool isOpen() const;
    void open();                 // attaches; statements call it themselves when needed
    void close();

    // How long a statement waits for a row another station holds before failing. Default 15 s, or the environment
    // variable VARNEK_LOCK_TIMEOUT; 0 fails at once.
    int lockTimeoutSeconds() const { return m_lockTimeoutSeconds; }
    void setLockTimeoutSeconds(int seconds);

private:
    friend class Query;
    friend class ReadTransaction;
    // Runs one statement in its own committed transaction; `sql` has a '?' per value.
    StatementResult run(const QString& sql, const QStringList& names, const QVariantList& values, StatementMode mode);
    // Runs the statements in one transaction (see Attachment::runAll).
    void runAll(const QVector<BoundStatement>& statements,
                const std::function<void(int index, const StatementResult&)>& check);

    // Marks a call under way on this connection for its lifetime; a second one meanwhile fails.
    class InFlight
    {
    public:
        explicit InFlight(Connection& connection);
        ~InFlight();
        InFlight(const InFlight&) = delete;
        InFlight& operator=(const InFlight&) = delete;

    private:
        Connection& m_connection;
    };
    int secondsParam(const QString& name, int fallback, const QString& problem) const;

    ConnectionSettings m_settings;
    std::unique_ptr<Attachment> m_attachment;
    bool m_inFlight = false;
    int m_lockTimeoutSeconds;
    int m_readScopes = 0;   // ReadTransactions alive on this connection
};

// While one lives, the queries of its connection that return rows (Query::open) share one read-only read-committed
// transaction instead of starting and committing one each: on a server two round trips fewer per query, and no
// commit to write. Each query still sees everything committed when it runs. The transaction starts with the first
// query and is committed when the last ReadTransaction of the connection ends; a connection attached again (after
// it was lost) starts another. Statements that write keep their own transactions.
class ReadTransaction
{
public:
    explicit ReadTransaction(Connection& connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Connection& m_connection;
};
