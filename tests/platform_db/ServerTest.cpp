// Databases on a Firebird server over TCP, as stations share the ERP's database.
#include "ErrorOf.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "support/FirebirdServer.h"
#include "support/TcpRelay.h"
#include "support/TempDatabase.h"

#include <QElapsedTimer>
#include <QVariantMap>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

class DbServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<FirebirdServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        database = server->createDatabase(TempDatabase::sourceFile(QStringLiteral("tests/platform_db/test_schema.sql")));
        first.settings().params = FirebirdServer::connectionParams(database);
        second.settings().params = FirebirdServer::connectionParams(database);
    }

    static int exec(Connection& c, const QString& sql, const QVariantMap& params = {})
    {
        Query q(&c);
        q.setSql(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        return q.execSql();
    }

    static QVariant scalar(Connection& c, const QString& sql)
    {
        Query q(&c);
        q.setSql(sql);
        q.open();
        return q.value(0);
    }

    static std::unique_ptr<FirebirdServer> server;
    QString database;   // "127.0.0.1/PORT:/path"
    Connection first;
    Connection second;
};

std::unique_ptr<FirebirdServer> DbServer::server;

TEST_F(DbServer, TwoStationsSeeEachOthersCommittedWrites)
{
    ASSERT_TRUE(database.startsWith(server->address() + ":/"));
    EXPECT_EQ(exec(first, "insert into ITEM (ID, NOME, VALOR) values (1, :N, :V)",
                   {{"N", QStringLiteral("Conferência €")}, {"V", QVariant::fromValue(*Decimal::parse(u"0.1000"))}}),
              1);
    EXPECT_EQ(scalar(second, "select NOME from ITEM where ID = 1"), QStringLiteral("Conferência €"));
    EXPECT_EQ(exec(second, "update ITEM set VALOR = VALOR + 0.2 where ID = 1"), 1);
    EXPECT_EQ(scalar(first, "select VALOR from ITEM where ID = 1").value<Decimal>().toString(), "0.3000");
    EXPECT_EQ(scalar(first, "select MON$REMOTE_PROTOCOL from MON$ATTACHMENTS where MON$ATTACHMENT_ID = current_connection")
                  .toString()
                  .trimmed(),
              "TCPv4");
}

TEST_F(DbServer, PlainPathNeverGoesThroughTheServer)
{
    // The server holds the file; the plain path with the right password would reach it through the server if the
    // client were allowed to fall back to it. The embedded engine must refuse instead.
    EXPECT_EQ(scalar(first, "select count(*) from ITEM"), 0LL);
    Connection embedded;
    embedded.settings().params = FirebirdServer::connectionParams(FirebirdServer::filePath(database));
    const QString error = errorOf([&] { scalar(embedded, "select count(*) from ITEM"); });
    EXPECT_TRUE(error.startsWith("Não foi possível conectar ao banco de dados")) << error.toStdString();
}

TEST_F(DbServer, CutNetworkFailsClearlyAndTheConnectionComesBackByItself)
{
    TcpRelay network(server->port());
    Connection station;
    station.settings().params =
        FirebirdServer::connectionParams(QStringLiteral("127.0.0.1/%1:").arg(network.port()) + FirebirdServer::filePath(database));
    exec(station, "insert into ITEM (ID, NOME) values (1, 'antes')");
    ASSERT_TRUE(station.isOpen());

    network.cut();
    QString error = errorOf([&] { exec(station, "update ITEM set NOME = 'durante' where ID = 1"); });
    EXPECT_TRUE(error.startsWith("Conexão com o banco de dados perdida: ")) << error.toStdString();
    EXPECT_FALSE(station.isOpen());
    error = errorOf([&] { scalar(station, "select NOME from ITEM"); });   // still down: attaching fails
    EXPECT_TRUE(error.startsWith("Não foi possível conectar ao banco de dados")) << error.toStdString();

    network.restore();
    EXPECT_EQ(scalar(station, "select NOME from ITEM where ID = 1"), "antes");   // no restart needed
    EXPECT_EQ(exec(station, "update ITEM set NOME = 'depois' where ID = 1"), 1);
    EXPECT_EQ(scalar(second, "select NOME from ITEM where ID = 1"), "depois");
}

TEST_F(DbServer, AttachmentKilledOnTheServerFailsOneStatementThenReattaches)
{
    exec(first, "insert into ITEM (ID, NOME) values (1, 'a')");
    EXPECT_EQ(exec(second, "delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection "
                           "and MON$SYSTEM_FLAG = 0 and MON$REMOTE_PROTOCOL is not null"),
              1);
    const QString error = errorOf([&] { scalar(first, "select NOME from ITEM"); });
    EXPECT_TRUE(error.startsWith("Conexão com o banco de dados perdida: ")) << error.toStdString();
    EXPECT_EQ(scalar(first, "select NOME from ITEM"), "a");
}

// The transaction a statement runs in: its number, whether it is read-only, its isolation mode.
QVariantList transactionOf(Connection& c)
{
    Query q(&c);
    q.setSql("select T.MON$TRANSACTION_ID, T.MON$READ_ONLY, T.MON$ISOLATION_MODE from MON$TRANSACTIONS T "
             "where T.MON$TRANSACTION_ID = current_transaction");
    q.open();
    return {q.value(0), q.value(1), q.value(2)};
}

TEST_F(DbServer, ReadsOfAReadTransactionShareOneReadOnlyTransactionAndSeeEveryCommit)
{
    const QVariantList alone = transactionOf(first);
    EXPECT_EQ(alone.at(1).toInt(), 0);   // a statement of its own: read-write
    {
        ReadTransaction reads(first);
        const QVariantList shared = transactionOf(first);
        EXPECT_EQ(shared.at(1).toInt(), 1);
        EXPECT_EQ(shared.at(2).toInt(), 2);   // read committed, record versions
        EXPECT_EQ(scalar(first, "select count(*) from ITEM"), 0LL);
        // Another station's commit is seen by the next read of the same transaction.
        exec(second, "insert into ITEM (ID, NOME) values (1, 'outra')");
        EXPECT_EQ(scalar(first, "select NOME from ITEM where ID = 1"), "outra");
        {
            ReadTransaction inner(first);
            EXPECT_EQ(transactionOf(first).at(0), shared.at(0));
        }
        EXPECT_EQ(transactionOf(first).at(0), shared.at(0));
        // A write keeps a transaction of its own, committed at once.
        EXPECT_EQ(exec(first, "update ITEM set NOME = 'esta' where ID = 1"), 1);
        EXPECT_EQ(scalar(second, "select NOME from ITEM where ID = 1"), "esta");
    }
    // Ended: the next read runs in a transaction of its own again, and the shared one is gone.
    const QVariantList after = transactionOf(first);
    EXPECT_EQ(after.at(1).toInt(), 0);
    const QString attachment = scalar(first, "select current_connection from rdb$database").toString();
    EXPECT_EQ(scalar(second, "select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = " + attachment).toInt(), 0);
}

// A connection lost inside a read transaction: one read fails, the next attaches again, prepares its statement afresh
// and starts another read-only transaction; the end of the scope commits that one.
TEST_F(DbServer, AReadTransactionOutlivesALostAttachment)
{
    exec(first, "insert into ITEM (ID, NOME) values (1, 'a')");
    ReadTransaction reads(first);
    const QString nome = "select NOME from ITEM where ID = 1";
    EXPECT_EQ(scalar(first, nome), "a");
    EXPECT_EQ(exec(second, "delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection "
                           "and MON$SYSTEM_FLAG = 0 and MON$REMOTE_PROTOCOL is not null"),
              1);
    const QString error = errorOf([&] { scalar(first, nome); });
    EXPECT_TRUE(error.startsWith("Conexão com o banco de dados perdida: ")) << error.toStdString();
    EXPECT_EQ(scalar(first, nome), "a");
    EXPECT_EQ(transactionOf(first).at(1).toInt(), 1);
}

// A server host that takes the connection and never answers (a hung server, a firewall that swallows the packets
// after the handshake): the attach gives up within the connect time, saying so, instead of the client library's
// three minutes. The listener never accepts: the kernel completes the handshake and the request goes unanswered.
TEST(ConexaoSemResposta, ServidorMudoFalhaDentroDoTempoDeConexao)
{
    const int mudo = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    ASSERT_EQ(::bind(mudo, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    ASSERT_EQ(::listen(mudo, 8), 0);
    ASSERT_EQ(getsockname(mudo, reinterpret_cast<sockaddr*>(&endereco), &tamanho), 0);

    const QStringList params = FirebirdServer::connectionParams(
        QStringLiteral("127.0.0.1/%1:/var/lib/varnek/nenhum.fdb").arg(ntohs(endereco.sin_port)));
    Connection station;
    station.settings().params = params + QStringList{QStringLiteral("Connect_Timeout=2")};
    QElapsedTimer relogio;
    relogio.start();
    const QString error = errorOf([&] { station.open(); });
    const qint64 decorrido = relogio.elapsed();
    ::close(mudo);
    EXPECT_TRUE(error.startsWith("Não foi possível conectar ao banco de dados")) << error.toStdString();
    EXPECT_TRUE(error.endsWith("O servidor não respondeu em 2 s.")) << error.toStdString();
    EXPECT_GE(decorrido, 1500);
    EXPECT_LT(decorrido, 6000);

    station.settings().params = params + QStringList{QStringLiteral("Connect_Timeout=0")};
    EXPECT_EQ(errorOf([&] { station.open(); }), "Tempo de conexão inválido: \"0\" (segundos, 1 ou mais)");
}

} // namespace
