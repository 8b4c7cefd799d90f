/*
 * Turns the connection's "Name=Value" settings lines into an Attachment, opened lazily by the
 * first run or runAll and dropped when an error leaves it lost, so the next call attaches afresh.
 * An InFlight guard marks each call under way on the attachment and refuses a second one started
 * meanwhile. ReadTransaction scopes nest by count: while any is open, queries go to the
 * attachment's shared read transaction, and the last scope to close ends those reads. The lock
 * wait comes from the environment at construction; setLockTimeoutSeconds can replace it.
 */
#include "platform/db/Connection.h"

#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"

#include <optional>

namespace {

constexpr int kDefaultLockTimeoutSeconds = 15;

int defaultLockTimeout()
{
    bool ok = false;
    // Unset, unreadable or negative values fall back to 15 s: " 30 " gives 30, "-5" and "abc" give
    // 15, and "0" gives 0, which means no wait for locks.
    const int seconds = qEnvironmentVariable("VARNEK_LOCK_TIMEOUT").trimmed().toInt(&ok);
    return ok && seconds >= 0 ? seconds : kDefaultLockTimeoutSeconds;
}

// Value of the first "Name=Value" line with that name; nothing when no line has it.
std::optional<QString> findParam(const QStringList& lines, QStringView name)
{
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // Only the name is trimmed and matched without case; the value is everything after the
        // first '=', untrimmed, so "Database = srv:/a=b" yields " srv:/a=b".
        if (eq >= 0 && QStringView(line).left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}

} // namespace

QString ConnectionSettings::param(const QString& name) const
{
    return findParam(params, name).value_or(QString());
}

Connection::Connection()
    : m_lockTimeoutSeconds(defaultLockTimeout())
{
}

Connection::~Connection() = default;

bool Connection::isConfigured() const
{
    // Only checks that a Database line exists; an empty value still counts, and open() then
    // throws.
    return findParam(m_settings.params, u"Database").has_value();
}

bool Connection::isOpen() const
{
    return m_attachment != nullptr;
}

void Connection::open()
{
    // Returns before taking the guard, so run and runAll can call it on every call while a call is
    // already under way.
    if (m_attachment)
        return;
    DatabaseLogin login;
    login.database = m_settings.param(QStringLiteral("Database")).trimmed();
    if (login.database.isEmpty())
        throw DbError(QStringLiteral("Conexão com o banco de dados não configurada (falta o parâmetro Database)"));
    login.user = m_settings.param(QStringLiteral("User_Name")).trimmed();
    login.password = m_settings.param(QStringLiteral("Password"));
    const QString dialect = m_settings.param(QStringLiteral("SQLDialect")).trimmed();
    if (!dialect.isEmpty()) {
        bool ok = false;
        login.dialect = dialect.toInt(&ok);
        if (!ok || login.dialect < 1 || login.dialect > 3)
            throw DbError(QStringLiteral("Dialeto SQL inválido na conexão: \"%1\"").arg(dialect));
    }
    login.connectTimeoutSeconds = secondsParam(QStringLiteral("Connect_Timeout"), login.connectTimeoutSeconds,
                                               QStringLiteral("Tempo de conexão inválido"));
    login.answerTimeoutSeconds = secondsParam(QStringLiteral("Answer_Timeout"), login.answerTimeoutSeconds,
                                              QStringLiteral("Tempo de resposta do banco de dados inválido"));
    // The attach can wait on the server while the window repaints, so it counts as a call in
    // flight.
    const InFlight call(*this);
    m_attachment = Attachment::attach(login);
}

int Connection::secondsParam(const QString& name, int fallback, const QString& problem) const
{
    const QString text = m_settings.param(name).trimmed();
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int seconds = text.toInt(&ok);
    // Empty keeps the default (10 s to connect, 20 s to answer); 0 or less is refused, so these
    // settings cannot remove the limits.
    if (!ok || seconds < 1)
        throw DbError(QStringLiteral("%1: \"%2\" (segundos, 1 ou mais)").arg(problem, text));
    return seconds;
}

void Connection::close()
{
    const InFlight call(*this);
    // Resetting detaches, which can wait on the server, so it is guarded like any other call.
    m_attachment.reset();
}

// While the window repaints during a slow answer, nothing may start a second call on the same attachment.
Connection::InFlight::InFlight(Connection& connection) : m_connection(connection)
{
    if (m_connection.m_inFlight)
        throw DbError(QStringLiteral("O banco de dados ainda não respondeu à operação anterior. Aguarde."));
    m_connection.m_inFlight = true;
}

Connection::InFlight::~InFlight()
{
    m_connection.m_inFlight = false;
}

void Connection::setLockTimeoutSeconds(int seconds)
{
    // A negative value becomes 0, meaning a transaction does not wait for locks at all.
    m_lockTimeoutSeconds = std::max(0, seconds);
}

StatementResult Connection::run(const QString& sql, const QStringList& names, const QVariantList& values,
                                StatementMode mode)
{
    open();
    const InFlight call(*this);
    try {
        // Only queries inside a read scope share the read transaction; everything else runs in its
        // own committed transaction.
        if (mode == StatementMode::Query && m_readScopes > 0)
            return m_attachment->read(sql, names, values);
        return m_attachment->run(sql, names, values, mode, m_lockTimeoutSeconds);
    } catch (const DbError&) {
        // Only a lost attachment is dropped; other failures, such as a lock conflict, keep it
        // open.
        if (m_attachment->isLost())
            m_attachment.reset();
        throw;
    }
}

void Connection::runAll(const QVector<BoundStatement>& statements,
                        const std::function<void(int, const StatementResult&)>& check)
{
    open();
    const InFlight call(*this);
    try {
        m_attachment->runAll(statements, m_lockTimeoutSeconds, check);
    } catch (const DbError&) {
        if (m_attachment->isLost())
            m_attachment.reset();
        throw;
    }
}

ReadTransaction::ReadTransaction(Connection& connection)
    : m_connection(connection)
{
    ++m_connection.m_readScopes;
}

ReadTransaction::~ReadTransaction()
{
    // Only the last scope ends the reads, and not while a call is under way or after a lost
    // attachment was dropped; the transaction then stays open until a later scope ends.
    if (--m_connection.m_readScopes == 0 && m_connection.m_attachment && !m_connection.m_inFlight)
        m_connection.m_attachment->endReads();
}
