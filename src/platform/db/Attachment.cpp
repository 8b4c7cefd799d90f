#include "platform/db/Attachment.h"

#include "platform/db/AnswerWait.h"
#include "platform/db/CommitSeam.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbError.h"
#include "platform/db/FbCallCounts.h"
#include "platform/db/KeepAlive.h"
#include "platform/db/ParameterMessage.h"
#include "platform/db/RowReader.h"
#include "platform/text/Win1252.h"

#include <QElapsedTimer>
#include <QFile>

using namespace Firebird;

namespace {

constexpr int kPageSize = 8192;
const char* const kCharset = "WIN1252";

QByteArray bytesOf(FbStatus& status, IXpbBuilder* builder)
{
    return QByteArray(reinterpret_cast<const char*>(builder->getBuffer(status.get())),
                      qsizetype(builder->getBufferLength(status.get())));
}

// `forcedWrites` 0 or 1 sets the database's synchronous writes (at creation, or on an existing database for its
// owner); -1 leaves them as they are.
QByteArray databaseParameters(FbStatus& status, const DatabaseLogin& login, bool create, int forcedWrites = -1)
{
    FbRef<IXpbBuilder> dpb(fbUtil()->getXpbBuilder(status.get(), IXpbBuilder::DPB, nullptr, 0));
    dpb->insertTag(status.get(), isc_dpb_utf8_filename);
    if (!login.user.isEmpty())
        dpb->insertString(status.get(), isc_dpb_user_name, login.user.toUtf8().constData());
    if (!login.password.isEmpty())
        dpb->insertString(status.get(), isc_dpb_password, login.password.toUtf8().constData());
    dpb->insertString(status.get(), isc_dpb_lc_ctype, kCharset);
    dpb->insertInt(status.get(), isc_dpb_sql_dialect, login.dialect);
    // A plain path must open the file in this process: with the default providers the client would fall back to
    // a local server holding the file (with the server's password rules) and hide the problem.
    if (!isServerDatabase(login.database))
        dpb->insertString(status.get(), isc_dpb_config, "Providers = Engine12");
    else if (login.connectTimeoutSeconds > 0)
        dpb->insertInt(status.get(), isc_dpb_connect_timeout, login.connectTimeoutSeconds);
    if (create) {
        dpb->insertInt(status.get(), isc_dpb_page_size, kPageSize);
        dpb->insertString(status.get(), isc_dpb_set_db_charset, kCharset);
    }
    if (forcedWrites >= 0)
        dpb->insertInt(status.get(), isc_dpb_force_write, forcedWrites);
    return bytesOf(status, dpb.get());
}

// Read committed with record versions never waits for a row: it reads the last committed version.
QByteArray readTransactionParameters(FbStatus& status)
{
    FbRef<IXpbBuilder> tpb(fbUtil()->getXpbBuilder(status.get(), IXpbBuilder::TPB, nullptr, 0));
    tpb->insertTag(status.get(), isc_tpb_read);
    tpb->insertTag(status.get(), isc_tpb_read_committed);
    tpb->insertTag(status.get(), isc_tpb_rec_version);
    tpb->insertTag(status.get(), isc_tpb_nowait);
    return bytesOf(status, tpb.get());
}

QByteArray transactionParameters(FbStatus& status, int lockTimeoutSeconds)
{
    FbRef<IXpbBuilder> tpb(fbUtil()->getXpbBuilder(status.get(), IXpbBuilder::TPB, nullptr, 0));
    tpb->insertTag(status.get(), isc_tpb_write);
    tpb->insertTag(status.get(), isc_tpb_read_committed);
    tpb->insertTag(status.get(), isc_tpb_rec_version);
    if (lockTimeoutSeconds > 0) {
        tpb->insertTag(status.get(), isc_tpb_wait);
        tpb->insertInt(status.get(), isc_tpb_lock_timeout, lockTimeoutSeconds);
    } else {
        tpb->insertTag(status.get(), isc_tpb_nowait);
    }
    return bytesOf(status, tpb.get());
}

const auto* bytePointer(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

void rollbackQuietly(FbRef<ITransaction>& transaction)
{
    if (!transaction)
        return;
    IStatus* raw = fbMaster()->getStatus();
    CheckStatusWrapper status(raw);
    ++fbCallCounts().rollback;
    transaction->rollback(&status);
    if (!(status.getState() & IStatus::STATE_ERRORS))
        transaction.forget();   // a successful rollback releases the interface
    raw->dispose();
}

qint64 rowsAffected(FbStatus& status, IStatement* statement, StatementMode mode)
{
    return mode == StatementMode::ExecuteUncounted ? -1 : qint64(statement->getAffectedRecords(status.get()));
}

bool isTransactionControl(unsigned type)
{
    return type == isc_info_sql_stmt_start_trans || type == isc_info_sql_stmt_commit
           || type == isc_info_sql_stmt_rollback || type == isc_info_sql_stmt_savepoint;
}

} // namespace

Attachment::Attachment(IAttachment* attachment, const DatabaseLogin& login)
    : m_attachment(attachment), m_dialect(login.dialect), m_remote(isServerDatabase(login.database)),
      m_answerTimeoutSeconds(login.answerTimeoutSeconds)
{
}

Attachment::~Attachment()
{
    // Connections that live until the process ends may outlive the client library's own shutdown; the engine has
    // closed their attachments by then.
    if (fbMaster()->getProcessExiting()) {
        m_readTransaction.forget();
        return;
    }
    if (m_lost)
        m_readTransaction.reset();
    else
        endReads();   // an attachment with a transaction open cannot detach
    releasePrepared();
    bool detached = false;
    if (!m_lost) {
        IStatus* raw = fbMaster()->getStatus();
        CheckStatusWrapper status(raw);
        try {
            answered([&] { m_attachment->detach(&status); }, AnswerWait::Effect::Releases);
            detached = !(status.getState() & IStatus::STATE_ERRORS);
        } catch (const DbError&) {
            // A server that does not answer the detach: the client side is closed, nothing is left to say.
        }
        raw->dispose();
    }
    if (!detached)
        m_attachment->release();   // detach released the interface
}

std::unique_ptr<Attachment> Attachment::attach(const DatabaseLogin& login, bool setForcedWrites)
{
    FbStatus status;
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        const QByteArray dpb = databaseParameters(status, login, false, setForcedWrites ? 1 : -1);
        FbRef<IProvider> provider(fbMaster()->getDispatcher());
        const bool remote = isServerDatabase(login.database);
        const QSet<int> sockets = remote ? openSockets() : QSet<int>();
        IAttachment* a = nullptr;
        AnswerWait::run(nullptr, remote, 0, [&] {
            a = provider->attachDatabase(status.get(), login.database.toUtf8().constData(), unsigned(dpb.size()),
                                         bytePointer(dpb));
        });
        if (remote)
            keepAliveOnNewSockets(sockets);
        return std::unique_ptr<Attachment>(new Attachment(a, login));
    } catch (const FbException& e) {
        QString texto = QStringLiteral("Não foi possível conectar ao banco de dados \"%1\":\n%2")
                            .arg(login.database, fbErrorText(e.getStatus()));
        // The engine inside a process holds its database file alone.
        if (fbHasError(e.getStatus(), {isc_already_opened}))
            texto += QStringLiteral("\nO arquivo já está aberto por outra estação ou programa. Várias estações num mesmo "
                                    "banco precisam do servidor Firebird: indique o banco como servidor:/caminho.");
        // The client library then speaks of a connection rejected: say what happened.
        else if (isServerDatabase(login.database) && login.connectTimeoutSeconds > 0
                 && elapsed.elapsed() >= login.connectTimeoutSeconds * 1000LL - 100)
            texto += QStringLiteral("\nO servidor não respondeu em %1 s.").arg(login.connectTimeoutSeconds);
        throw DbError(texto);
    }
}

std::unique_ptr<Attachment> Attachment::create(const DatabaseLogin& login, bool forcedWrites)
{
    FbStatus status;
    try {
        const QByteArray dpb = databaseParameters(status, login, true, forcedWrites ? 1 : 0);
        FbRef<IProvider> provider(fbMaster()->getDispatcher());
        IAttachment* a = provider->createDatabase(status.get(), login.database.toUtf8().constData(),
                                                  unsigned(dpb.size()), bytePointer(dpb));
        return std::unique_ptr<Attachment>(new Attachment(a, login));
    } catch (const FbException& e) {
        throw DbError(QStringLiteral("Não foi possível criar o banco de dados \"%1\":\n%2")
                          .arg(login.database, fbErrorText(e.getStatus())));
    }
}

StatementResult Attachment::run(const QString& sql, const QStringList& names, const QVariantList& values, StatementMode mode,
                                int lockTimeoutSeconds)
{
    StatementResult result;
    inTransaction(lockTimeoutSeconds, [&](FbStatus& status, ITransaction* transaction) {
        result = runInTransaction(status, transaction, sql, names, values, mode);
    });
    return result;
}

void Attachment::runAll(const QVector<BoundStatement>& statements, int lockTimeoutSeconds,
                        const std::function<void(int, const StatementResult&)>& check)
{
    inTransaction(lockTimeoutSeconds, [&](FbStatus& status, ITransaction* transaction) {
        for (int i = 0; i < statements.size(); ++i) {
            const BoundStatement& s = statements[i];
            check(i, runInTransaction(status, transaction, s.sql, s.names, s.values, s.mode));
        }
        beforeCommitSeam();
    });
}

void Attachment::inTransaction(int lockTimeoutSeconds, const std::function<void(FbStatus&, ITransaction*)>& work)
{
    if (m_lost)
        throw DbError(QStringLiteral("Conexão com o banco de dados perdida"));
    answered([&] {
        FbStatus status;
        try {
            const QByteArray tpb = transactionParameters(status, lockTimeoutSeconds);
            ++fbCallCounts().start;
            FbRef<ITransaction> transaction(
                m_attachment->startTransaction(status.get(), unsigned(tpb.size()), bytePointer(tpb)));
            try {
                work(status, transaction.get());
                ++fbCallCounts().commit;
                transaction->commit(status.get());
                transaction.forget();
            } catch (...) {
                rollbackQuietly(transaction);
                throw;
            }
        } catch (const FbException& e) {
            throw failure(e.getStatus(), lockTimeoutSeconds);
        }
    });
}

void Attachment::answered(const std::function<void()>& call, AnswerWait::Effect effect)
{
    const AnswerWait::Outcome outcome = AnswerWait::run(m_attachment, m_remote, m_answerTimeoutSeconds, call, effect);
    if (outcome == AnswerWait::Outcome::Answered)
        return;
    // The client side is closed: nothing more goes through this attachment. The engine inside the process only had
    // its statement cancelled, and stays.
    if (m_remote)
        m_lost = true;
    if (outcome == AnswerWait::Outcome::EndRequested)
        throw DbError(QStringLiteral("Operação no banco de dados interrompida: o programa está sendo encerrado."));
    throw DbError(QStringLiteral("O servidor do banco de dados não respondeu em %1 s. A conexão é refeita na próxima "
                                 "operação, quando ele voltar a responder.")
                      .arg(m_answerTimeoutSeconds));
}

DbError Attachment::failure(IStatus* s, int lockTimeoutSeconds)
{
    const QString engine = fbErrorText(s);
    if (fbHasError(s, {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_conn_lost,
                       isc_shutdown, isc_att_shutdown})) {
        m_lost = true;
        return DbError(QStringLiteral("Conexão com o banco de dados perdida: %1").arg(engine));
    }
    // A row another transaction holds: past the wait the engine reports it as an update conflict (also when
    // the other station committed its change meanwhile); either way the operator can only try again.
    if (fbHasError(s, {isc_update_conflict, isc_deadlock, isc_lock_conflict, isc_lock_timeout})) {
        const QString wait = lockTimeoutSeconds > 0 ? QStringLiteral("espera máxima: %1 s").arg(lockTimeoutSeconds)
                                                    : QStringLiteral("sem espera");
        return DbError(QStringLiteral("Registro bloqueado ou alterado por outra estação (%1). Tente novamente.\n%2")
                           .arg(wait, engine));
    }
    // The engine speaks English: a sentence of ours says what failed, its text follows for support.
    return DbError(QStringLiteral("O banco de dados não executou a instrução:\n%1").arg(engine));
}

StatementResult Attachment::read(const QString& sql, const QStringList& names, const QVariantList& values)
{
    if (m_lost)
        throw DbError(QStringLiteral("Conexão com o banco de dados perdida"));
    StatementResult result;
    answered([&] {
        FbStatus status;
        try {
            if (!m_readTransaction) {
                const QByteArray tpb = readTransactionParameters(status);
                ++fbCallCounts().start;
                m_readTransaction.reset(
                    m_attachment->startTransaction(status.get(), unsigned(tpb.size()), bytePointer(tpb)));
            }
            result = runInTransaction(status, m_readTransaction.get(), sql, names, values, StatementMode::Query);
        } catch (const FbException& e) {
            const DbError error = failure(e.getStatus(), 0);
            if (m_lost)
                throw error;
            // The close of the last cursor travels with the next request: on a connection gone, that request fails
            // on the cursor, still taken for open, before anything says the connection is gone. One question tells.
            IStatus* raw = fbMaster()->getStatus();
            CheckStatusWrapper ping(raw);
            m_attachment->ping(&ping);
            const bool gone = ping.getState() & IStatus::STATE_ERRORS;
            const DbError pingError = gone ? failure(&ping, 0) : error;
            raw->dispose();
            throw m_lost ? pingError : error;
        }
    });
    return result;
}

void Attachment::endReads()
{
    if (!m_readTransaction)
        return;
    // A screen that outlives the client library's own shutdown: the engine has ended its transactions by then.
    if (fbMaster()->getProcessExiting()) {
        m_readTransaction.forget();
        return;
    }
    IStatus* raw = fbMaster()->getStatus();
    CheckStatusWrapper status(raw);
    ++fbCallCounts().commit;
    bool committed = false;
    try {
        answered([&] {
            m_readTransaction->commit(&status);
            committed = !(status.getState() & IStatus::STATE_ERRORS);
        });
    } catch (const DbError&) {
        // A server that does not answer: the attachment is lost, and so is the transaction with it.
    }
    // It read only: a commit that fails (the connection gone) loses nothing, and the interface is let go either way.
    if (committed)
        m_readTransaction.forget();
    else
        m_readTransaction.reset();
    raw->dispose();
}

void Attachment::execute(const QString& sql, int lockTimeoutSeconds)
{
    run(sql, {}, {}, StatementMode::Execute, lockTimeoutSeconds);
}

StatementResult Attachment::runInTransaction(FbStatus& status, ITransaction* transaction, const QString& sql,
                                             const QStringList& names, const QVariantList& values, StatementMode mode)
{
    // Scripts (no parameters, no result) are prepared for one run: DDL must not find its tables held by a statement.
    const bool keep = !names.isEmpty() || mode == StatementMode::Query;
    ++fbCallCounts().statements;
    FbRef<IStatement> statement(prepared(status, transaction, sql, keep));
    try {
    const unsigned type = statement->getType(status.get());
    if (isTransactionControl(type))
        throw DbError(QStringLiteral("Cada instrução confirma a própria transação; "
                                     "comandos de transação não são aceitos:\n%1").arg(sql));
    FbRef<IMessageMetadata> input(statement->getInputMetadata(status.get()));
    FbRef<IMessageMetadata> output(statement->getOutputMetadata(status.get()));
    const bool hasColumns = output->getCount(status.get()) > 0;
    if (mode == StatementMode::Query && !hasColumns)
        throw DbError(QStringLiteral("A instrução não retorna registros:\n%1").arg(sql));

    ParameterMessage parameters(status, m_attachment, transaction, input.get(), names, values);
    StatementResult result;
    const bool cursor = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    if (cursor) {
        RowReader reader(status, m_attachment, transaction, output.get());
        ++fbCallCounts().open;
        FbRef<IResultSet> rows(statement->openCursor(status.get(), transaction, parameters.metadata(),
                                                     parameters.buffer(), output.get(), 0));
        // Fetched to the end whatever the mode: a block (or a selectable procedure) runs only as far as it is fetched,
        // and one that writes must run whole.
        result.fields = reader.fields();
        for (;;) {
            ++fbCallCounts().fetch;
            if (rows->fetchNext(status.get(), reader.buffer()) != IStatus::RESULT_OK)
                break;
            result.rows.append(reader.row());
        }
        ++fbCallCounts().close;
        rows->close(status.get());
        rows.forget();
    } else if (hasColumns) {
        // EXECUTE PROCEDURE and INSERT ... RETURNING: one row of output.
        RowReader reader(status, m_attachment, transaction, output.get());
        ++fbCallCounts().execute;
        statement->execute(status.get(), transaction, parameters.metadata(), parameters.buffer(), output.get(),
                           reader.buffer());
        result.fields = reader.fields();
        result.rows.append(reader.row());
        result.rowsAffected = rowsAffected(status, statement.get(), mode);
    } else {
        ++fbCallCounts().execute;
        statement->execute(status.get(), transaction, parameters.metadata(), parameters.buffer(), nullptr, nullptr);
        result.rowsAffected = rowsAffected(status, statement.get(), mode);
    }
    if (!keep) {
        statement->free(status.get());
        statement.forget();
    }
    return result;
    } catch (...) {
        forgetPrepared(sql); // it may be what failed (a table altered meanwhile): prepare afresh next time
        throw;
    }
}

IStatement* Attachment::prepared(FbStatus& status, ITransaction* transaction, const QString& sql, bool keep)
{
    if (IStatement* cached = keep ? m_prepared.value(sql) : nullptr) {
        cached->addRef();
        return cached;
    }
    const QByteArray text = toWin1252(sql);
    ++fbCallCounts().prepare;
    IStatement* statement = m_attachment->prepare(status.get(), transaction, unsigned(text.size()), text.constData(),
                                                  unsigned(m_dialect), IStatement::PREPARE_PREFETCH_METADATA);
    if (keep) {
        if (m_prepared.size() >= 200)
            releasePrepared();
        statement->addRef();
        m_prepared.insert(sql, statement);
    }
    return statement;
}

void Attachment::forgetPrepared(const QString& sql)
{
    if (IStatement* cached = m_prepared.take(sql))
        cached->release();
}

void Attachment::releasePrepared()
{
    for (IStatement* statement : std::as_const(m_prepared))
        statement->release();
    m_prepared.clear();
}
