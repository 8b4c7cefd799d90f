#include "EmbeddedDb.h"
#include "ErrorOf.h"
#include "RowLockHolder.h"
#include "platform/runtime/Encerramento.h"

#include <QElapsedTimer>
#include <chrono>
#include <memory>
#include <thread>

namespace {

TEST(DbConnection, UnconfiguredConnectionFailsTheStatementClearly)
{
    Connection c;
    EXPECT_FALSE(c.isConfigured());
    Query q(&c);
    q.setSql("select 1 from RDB$DATABASE");
    const QString error = errorOf([&] { q.open(); });
    EXPECT_TRUE(error.contains("não configurada")) << error.toStdString();
    EXPECT_FALSE(c.isOpen());

    Query orphan;
    orphan.setSql("select 1 from RDB$DATABASE");
    EXPECT_THROW(orphan.open(), DbError);
}

TEST(DbConnection, SettingsLinesAreFoundWithoutRegardToCase)
{
    ConnectionSettings s;
    s.params = {"DriverName=DevartInterBase", "database=/dados/erp.fdb", "Database=/outro.fdb", "Password= com blanks"};
    EXPECT_EQ(s.param("DATABASE"), "/dados/erp.fdb");
    EXPECT_EQ(s.param("Password"), " com blanks");
    EXPECT_EQ(s.param("User_Name"), "");
}

TEST(DbConnection, MissingDatabaseFileIsReportedAndTheNextTryWorks)
{
    TempDatabase database;
    Connection c;
    c.settings().params = {"Database=" + database.path() + ".nao-existe", "User_Name=SYSDBA", "Password=x"};
    EXPECT_TRUE(c.isConfigured());
    Query q(&c);
    q.setSql("select 1 as UM from RDB$DATABASE");
    const QString error = errorOf([&] { q.open(); });
    EXPECT_TRUE(error.startsWith("Não foi possível conectar ao banco de dados")) << error.toStdString();
    EXPECT_FALSE(c.isOpen());

    database.configure(c);
    q.open();
    EXPECT_EQ(q.value("UM"), 1);
}

TEST_F(EmbeddedDb, ConnectionOpensOnTheFirstStatementAndStaysOpen)
{
    EXPECT_FALSE(connection.isOpen());
    select("select 1 from RDB$DATABASE");
    EXPECT_TRUE(connection.isOpen());
    connection.close();
    EXPECT_FALSE(connection.isOpen());
    connection.open();
    EXPECT_TRUE(connection.isOpen());
}

TEST(DbConnection, LockTimeoutDefaultsTo15SecondsOrTheEnvironment)
{
    struct Case { const char* env; int seconds; };
    const Case cases[] = {{nullptr, 15}, {"3", 3}, {" 7 ", 7}, {"0", 0}, {"abc", 15}, {"-2", 15}, {"", 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env ? c.env : "(unset)");
        if (c.env)
            qputenv("VARNEK_LOCK_TIMEOUT", c.env);
        else
            qunsetenv("VARNEK_LOCK_TIMEOUT");
        Connection connection;
        EXPECT_EQ(connection.lockTimeoutSeconds(), c.seconds);
        connection.setLockTimeoutSeconds(2);
        EXPECT_EQ(connection.lockTimeoutSeconds(), 2);
    }
    qunsetenv("VARNEK_LOCK_TIMEOUT");
}

TEST_F(EmbeddedDb, LockedRowFailsAfterTheConfiguredTimeout)
{
    exec("insert into ITEM (ID, NOME) values (1, 'livre')");
    connection.setLockTimeoutSeconds(2);
    {
        RowLockHolder otherStation(database.path(), "update ITEM set NOME = 'em uso' where ID = 1");
        QElapsedTimer clock;
        clock.start();
        const QString error = errorOf([&] { exec("update ITEM set NOME = 'minha' where ID = 1"); });
        const qint64 waited = clock.elapsed();
        EXPECT_TRUE(error.startsWith("Registro bloqueado ou alterado por outra estação")) << error.toStdString();
        EXPECT_TRUE(error.contains("espera máxima: 2 s")) << error.toStdString();
        EXPECT_TRUE(error.contains("update conflicts with concurrent update")) << error.toStdString();
        // The engine counts the wait in whole clock seconds: 2 s wait between 1 and 2 s.
        EXPECT_GE(waited, 1000);    // it did wait for the other station...
        EXPECT_LT(waited, 10000);   // ...for the configured time, not the 15 s default
        EXPECT_TRUE(connection.isOpen());   // a lock is not a lost connection
        // Reading is never blocked by the other station's change.
        EXPECT_EQ(select("select NOME from ITEM where ID = 1").value("NOME"), "livre");
    }
    EXPECT_EQ(exec("update ITEM set NOME = 'minha' where ID = 1"), 1);   // released: the same statement goes through
    EXPECT_EQ(select("select NOME from ITEM where ID = 1").value("NOME"), "minha");
}

TEST_F(EmbeddedDb, WaitingStatementGoesThroughWhenTheOtherStationGivesUp)
{
    exec("insert into ITEM (ID, NOME) values (1, 'livre')");
    connection.setLockTimeoutSeconds(30);
    auto otherStation = std::make_unique<RowLockHolder>(database.path(), "update ITEM set NOME = 'em uso' where ID = 1");
    std::thread rollback([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        otherStation.reset();   // rolls back
    });
    EXPECT_EQ(exec("update ITEM set NOME = 'minha' where ID = 1"), 1);
    rollback.join();
    EXPECT_EQ(select("select NOME from ITEM where ID = 1").value("NOME"), "minha");
}

TEST_F(EmbeddedDb, WithoutWaitingALockedRowFailsAtOnce)
{
    exec("insert into ITEM (ID, NOME) values (1, 'livre')");
    connection.setLockTimeoutSeconds(0);
    RowLockHolder otherStation(database.path(), "update ITEM set NOME = 'em uso' where ID = 1");
    const QString error = errorOf([&] { exec("delete from ITEM where ID = 1"); });
    EXPECT_TRUE(error.startsWith("Registro bloqueado ou alterado por outra estação (sem espera)")) << error.toStdString();
}

TEST_F(EmbeddedDb, KilledAttachmentFailsOneStatementThenReattaches)
{
    exec("insert into ITEM (ID, NOME) values (1, 'a')");
    Connection admin;
    database.configure(admin);
    EXPECT_EQ(exec("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection "
                   "and MON$SYSTEM_FLAG = 0",
                   {}, &admin),
              1);

    const QString error = errorOf([&] { select("select NOME from ITEM"); });
    EXPECT_TRUE(error.startsWith("Conexão com o banco de dados perdida")) << error.toStdString();
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(select("select NOME from ITEM").value("NOME"), "a");
    EXPECT_TRUE(connection.isOpen());
}

} // namespace

// A statement of the engine inside this process runs on the calling thread (no hand-over), and the program asked to
// end (SIGTERM's flag) cuts a long one with its own message; the connection then serves the next statement.
TEST_F(EmbeddedDb, TheEndOfTheProgramCutsALongStatementRunOnTheCallersThread)
{
    EXPECT_EQ(select("select 1 from RDB$DATABASE").value(0).toInt(), 1);
    std::thread ending([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        solicitarEncerramento();
    });
    QElapsedTimer relogio;
    relogio.start();
    const QString error = errorOf([&] {
        select("select count(*) from RDB$FIELDS a cross join RDB$FIELDS b cross join RDB$FIELDS c");
    });
    ending.join();
    limparEncerramento();
    EXPECT_EQ(error, "Operação no banco de dados interrompida: o programa está sendo encerrado.");
    EXPECT_LT(relogio.elapsed(), 2000) << "the program's end is due within 2 s";
    EXPECT_EQ(select("select 2 from RDB$DATABASE").value(0).toInt(), 2);
}

// Asked to end, the program still closes its connections for real: a close is never cancelled (cancelling a detach
// raced with the client freeing the attachment, a crash at the station's end now and then), and each one detaches.
TEST_F(EmbeddedDb, ConnectionsClosedAfterTheEndIsAskedDetach)
{
    Connection outra;
    database.configure(outra);
    QElapsedTimer relogio;
    relogio.start();
    solicitarEncerramento();
    // Opened and closed for most of the end's grace (past it a call still under way ends the process), so that
    // the watcher's look at the calls under way (every 50 ms) falls on many closes; the only attachment, so each
    // close also shuts the database down inside the process, the longest close there is.
    int vezes = 0;
    while (relogio.elapsed() < 800) {
        outra.open();
        outra.close();
        ++vezes;
    }
    limparEncerramento();
    EXPECT_GT(vezes, 20) << "too few closes to meet the watcher";
    EXPECT_EQ(select("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0").value(0).toInt(), 1)
        << "a connection closed after the end was asked stayed attached";
}
