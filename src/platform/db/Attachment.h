#pragma once
#include "platform/db/AnswerWait.h"
#include "platform/db/DbError.h"
#include "platform/db/FbClient.h"
#include "platform/db/StatementResult.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// What opening a database needs, taken from the connection's settings.
struct DatabaseLogin {
    QString database;   // embedded file path, or "host[/port]:path" on a server
    QString user;
    QString password;
    int dialect = 3;
    // How long a server may take to accept the attach: a host that drops packets or a server that stopped answering
    // must not hold a station for the client library's default of three minutes.
    int connectTimeoutSeconds = 10;
    // How long any later call may wait for the server's answer (a statement, a fetch, a commit) before the
    // connection is given up as lost; 0: no limit. The engine inside the process is not limited: it answers.
    int answerTimeoutSeconds = 20;
};

// One attachment of the Firebird client, in the connection character set WIN1252. Every statement runs in a
// transaction of its own: read committed (record versions), waiting for locks at most `lockTimeoutSeconds`
// (0: not at all), committed when the statement succeeds and rolled back otherwise. Reads may instead share one
// read-only read-committed transaction (`read`): each of them still sees what is committed when it runs.
class Attachment
{
public:
    // With `setForcedWrites` the database's synchronous writes are turned on for good (its owner only).
    static std::unique_ptr<Attachment> attach(const DatabaseLogin& login, bool setForcedWrites = false);
    // A new, empty database: page size 8192, the login's dialect, default character set WIN1252. Scratch databases
    // may go without forced writes: statements run many times faster, and a crash can only lose a throwaway file.
    static std::unique_ptr<Attachment> create(const DatabaseLogin& login, bool forcedWrites = true);
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    // `sql` has one '?' per value; `names` name the values for error messages.
    StatementResult run(const QString& sql, const QStringList& names, const QVariantList& values, StatementMode mode,
                        int lockTimeoutSeconds);
    // Runs a statement as written, without parameters (scripts: DDL, PSQL bodies with their own ':' variables).
    void execute(const QString& sql, int lockTimeoutSeconds);
    // Runs the statements in order in ONE transaction, committed after the last. `check` sees each statement's
    // result and may throw: the first failure (engine or check) rolls every statement back and is thrown.
    void runAll(const QVector<BoundStatement>& statements, int lockTimeoutSeconds,
                const std::function<void(int index, const StatementResult&)>& check);
    // Runs a statement that returns columns in the shared read-only transaction, started by the first such read.
    StatementResult read(const QString& sql, const QStringList& names, const QVariantList& values);
    // Commits the shared read-only transaction, when one was started; the next read starts another.
    void endReads();

    // Set once a statement failed because the connection is gone (or the server did not answer in time); the
    // attachment is useless from then on.
    bool isLost() const { return m_lost; }

private:
    // Runs calls that wait on the server within the answer limit (AnswerWait); a wait cut short loses the
    // attachment and throws the DbError that says why.
    void answered(const std::function<void()>& call, AnswerWait::Effect effect = AnswerWait::Effect::Uses);
    // The engine's failure as the DbError the caller sees; a lost connection marks the attachment lost.
    DbError failure(Firebird::IStatus* status, int lockTimeoutSeconds);
    // Runs `work` in a new transaction with the connection's lock wait, committing when it returns; maps engine
    // errors to DbError (a lost connection marks the attachment lost).
    void inTransaction(int lockTimeoutSeconds, const std::function<void(FbStatus&, Firebird::ITransaction*)>& work);
    Attachment(Firebird::IAttachment* attachment, const DatabaseLogin& login);
    StatementResult runInTransaction(FbStatus& status, Firebird::ITransaction* transaction, const QString& sql,
                                     const QStringList& names, const QVariantList& values, StatementMode mode);

    Firebird::IStatement* prepared(FbStatus& status, Firebird::ITransaction* transaction, const QString& sql, bool keep);
    void forgetPrepared(const QString& sql);
    void releasePrepared();

    Firebird::IAttachment* m_attachment;
    int m_dialect;
    bool m_remote;
    int m_answerTimeoutSeconds;
    bool m_lost = false;
    // Statements with parameters and queries are prepared once per attachment: a scan repeats the same few
    // statements, and preparing costs as much as running them. Each entry holds one reference.
    QHash<QString, Firebird::IStatement*> m_prepared;
    FbRef<Firebird::ITransaction> m_readTransaction;
};
