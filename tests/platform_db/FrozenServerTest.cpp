// A server that stops answering (SIGSTOP: a frozen machine, a cut network that drops packets): every wait of a
// connection on it ends at the answer limit with the station's own message, and the connection comes back by
// itself once the server answers again. Also the end of the program (SIGTERM) cuts a wait at once.
#include "ErrorOf.h"

#include "platform/db/CommitSeam.h"
#include "platform/db/Connection.h"
#include "platform/db/KeepAlive.h"
#include "platform/db/Query.h"
#include "platform/runtime/Encerramento.h"
#include "support/FirebirdServer.h"
#include "support/TempDatabase.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>

namespace {

class FrozenServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<FirebirdServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        database = server->createDatabase(TempDatabase::sourceFile(QStringLiteral("tests/platform_db/test_schema.sql")));
        station.settings().params = FirebirdServer::connectionParams(database) + QStringList{"Answer_Timeout=2"};
        exec("insert into ITEM (ID, NOME) values (1, 'livre')");
    }

    void TearDown() override
    {
        thaw();
        installCommitSeam(nullptr);
        limparEncerramento();
    }

    int exec(const QString& sql)
    {
        Query q(&station);
        q.setSql(sql);
        return q.execSql();
    }

    QVariant scalar(const QString& sql)
    {
        Query q(&station);
        q.setSql(sql);
        q.open();
        return q.value(0);
    }

    static void freeze() { ::kill(pid_t(server->pid()), SIGSTOP); }
    static void thaw() { ::kill(pid_t(server->pid()), SIGCONT); }

    static std::unique_ptr<FirebirdServer> server;
    QString database;
    Connection station;
};

std::unique_ptr<FirebirdServer> FrozenServer::server;

// Each kind of wait: a read, a write with its commit, a read inside the shared read-only transaction, and the commit
// of a transaction of several statements (the server frozen just before it, through the commit seam).
TEST_F(FrozenServer, EveryWaitEndsAtTheLimitAndTheConnectionComesBack)
{
    struct Case
    {
        const char* name;
        std::function<void()> run;
        bool freezeBefore;
    };
    const Case cases[] = {
        {"leitura", [this] { scalar("select NOME from ITEM where ID = 1"); }, true},
        {"escrita", [this] { exec("update ITEM set NOME = 'minha' where ID = 1"); }, true},
        {"leitura compartilhada",
         [this] {
             ReadTransaction reads(station);
             scalar("select count(*) from ITEM");
         },
         true},
        {"confirmação",
         [this] {
             installCommitSeam([] { freeze(); });
             Query a(&station), b(&station);
             a.setSql("update ITEM set NOME = 'a' where ID = 1");
             b.setSql("insert into ITEM (ID, NOME) values (2, 'b')");
             Query::execAll({&a, &b});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scalar("select 1 from RDB$DATABASE");   // attached before the server stops
        if (c.freezeBefore)
            freeze();
        QElapsedTimer clock;
        clock.start();
        const QString error = errorOf(c.run);
        const qint64 waited = clock.elapsed();
        installCommitSeam(nullptr);
        thaw();
        EXPECT_TRUE(error.startsWith("O servidor do banco de dados não respondeu em 2 s.")) << error.toStdString();
        EXPECT_FALSE(station.isOpen());
        std::printf("[ medida ] %s: mensagem %lld ms depois de o servidor parar\n", c.name, static_cast<long long>(waited));
        // Answering again: the next statement attaches by itself. A cut transaction is all or nothing: only a
        // commit already sent may still be carried out by the server (the station reads such a result back).
        const QString name = scalar("select NOME from ITEM where ID = 1").toString();
        const int rows = scalar("select count(*) from ITEM").toInt();
        EXPECT_TRUE((name == "livre" && rows == 1) || (!c.freezeBefore && name == "a" && rows == 2))
            << name.toStdString() << " " << rows;
        exec("delete from ITEM where ID = 2");
        exec("update ITEM set NOME = 'livre' where ID = 1");
    }
}

// The program asked to end (SIGTERM's flag) while a statement waits on a frozen server with a long limit: the wait is
// cut at once, with its own message, and the limit never comes into it.
TEST_F(FrozenServer, TheEndOfTheProgramCutsAWait)
{
    station.settings().params = FirebirdServer::connectionParams(database) + QStringList{"Answer_Timeout=600"};
    scalar("select 1 from RDB$DATABASE");
    freeze();
    std::thread ending([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        solicitarEncerramento();
    });
    const QString error = errorOf([&] { scalar("select NOME from ITEM where ID = 1"); });
    ending.join();
    EXPECT_EQ(error, "Operação no banco de dados interrompida: o programa está sendo encerrado.");
    limparEncerramento();
    thaw();
    EXPECT_EQ(scalar("select NOME from ITEM where ID = 1").toString(), "livre");
}

// A connection idle while its server's machine or the network goes away is noticed by the system's keep-alive.
TEST_F(FrozenServer, TheConnectionToTheServerAsksForKeepAlive)
{
    Connection other;
    other.settings().params = FirebirdServer::connectionParams(database);
    const QSet<int> before = openSockets();
    other.open();
    int checked = 0;
    for (const int fd : openSockets() - before) {
        int on = 0, idle = 0;
        socklen_t size = sizeof on;
        ASSERT_EQ(::getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, &size), 0);
        size = sizeof idle;
        ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, &size), 0);
        EXPECT_EQ(on, 1);
        EXPECT_EQ(idle, 10);
        ++checked;
    }
    EXPECT_EQ(checked, 1);
}

TEST_F(FrozenServer, AnswerLimitMustBeAWholeNumberOfSeconds)
{
    for (const char* value : {"0", "-3", "dez"}) {
        Connection other;
        other.settings().params = FirebirdServer::connectionParams(database) + QStringList{QString("Answer_Timeout=") + value};
        EXPECT_EQ(errorOf([&] { other.open(); }),
                  QString("Tempo de resposta do banco de dados inválido: \"%1\" (segundos, 1 ou mais)").arg(value));
    }
}

} // namespace
