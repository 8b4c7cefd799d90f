// The demo installation and the headless replay, as support staff run them.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace {

QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

TEST(ReplayDemo, ArquivoDaDemoConfereUmPedidoInteiro)
{
    QTemporaryDir pasta;
    QProcess criar;
    criar.start(programa(), {"--criar-demo", pasta.path()});
    ASSERT_TRUE(criar.waitForFinished(60000));
    ASSERT_EQ(criar.exitCode(), 0) << criar.readAllStandardError().toStdString();

    QProcess replay;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("VARNEK_DIR", pasta.path());
    replay.setProcessEnvironment(ambiente);
    replay.start(programa(), {"--replay", pasta.filePath("demo-scans.txt")});
    ASSERT_TRUE(replay.waitForFinished(60000));
    EXPECT_EQ(replay.exitCode(), 0);
    const QStringList linhas = QString::fromUtf8(replay.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(linhas, (QStringList{
                          "ERRO: Pedido 000103 ainda não foi faturado",
                          "ERRO: Pedido 000102 já conferido em 11/12/26 14:35",
                          "ERRO: Pedido MK-7788 já EMBARCADO na N.F 1-1006-1",
                          "SUCESSO: Código 100001 conferido com sucesso.",
                          "ERRO: Código 000100001 já conferido.",
                          "ERRO: Produto TN100 | 001 | 42 não localizado no pedido.",
                          "ERRO: Código 100006 CANCELADO em 09/12 17:45.",
                          "ERRO: Código 999999 não encontrado.",
                          "SUCESSO: Código 100002 conferido com sucesso.",
                          "SUCESSO: Código 100003 conferido com sucesso.",
                          "SUCESSO: Código 100004 conferido com sucesso.",
                          "SUCESSO: Pedido conferido com sucesso",
                      }));

    // Replayed again, the order is refused: it was written as checked.
    QProcess outra;
    outra.setProcessEnvironment(ambiente);
    outra.start(programa(), {"--replay", "-"});
    outra.write("br123456789br\nF3\nBR000000003BR\n");
    outra.closeWriteChannel();
    ASSERT_TRUE(outra.waitForFinished(60000));
    const QString saida = QString::fromUtf8(outra.readAllStandardOutput());
    EXPECT_TRUE(saida.startsWith("ERRO: Pedido 000101 já conferido em ")) << saida.toStdString();
    EXPECT_EQ(saida.count('\n'), 1); // F3 ends the replay
}

TEST(ReplayDemo, SemConfiguracaoMostraOErroEContinua)
{
    QTemporaryDir pasta;
    QProcess replay;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("VARNEK_DIR", pasta.path());
    replay.setProcessEnvironment(ambiente);
    replay.start(programa(), {"--replay", "-"});
    replay.closeWriteChannel();
    ASSERT_TRUE(replay.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(replay.readAllStandardError()).contains("Banco de dados não configurado no arquivo INI"));
    EXPECT_TRUE(replay.readAllStandardOutput().isEmpty());
}

// Ctrl+C or SIGTERM ends a replay whose standard input stays open, with exit code 0.
class ReplayEncerrado : public ::testing::TestWithParam<int>
{
};

TEST_P(ReplayEncerrado, PorSinalComEntradaAberta)
{
    QTemporaryDir pasta;
    QProcess criar;
    criar.start(programa(), {"--criar-demo", pasta.path()});
    ASSERT_TRUE(criar.waitForFinished(60000));
    ASSERT_EQ(criar.exitCode(), 0) << criar.readAllStandardError().toStdString();

    QProcess replay;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("VARNEK_DIR", pasta.path());
    replay.setProcessEnvironment(ambiente);
    replay.start(programa(), {"--replay", "-"});
    // A first banner: the station is attached and reading.
    replay.write("BR000000003BR\n");
    ASSERT_TRUE(replay.waitForReadyRead(60000)) << replay.readAllStandardError().toStdString();

    ::kill(pid_t(replay.processId()), GetParam());
    ASSERT_TRUE(replay.waitForFinished(2000)) << "o replay não terminou com o sinal " << GetParam();
    EXPECT_EQ(replay.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(replay.exitCode(), 0) << replay.readAllStandardError().toStdString();
    EXPECT_EQ(replay.readAllStandardOutput(), "ERRO: Pedido 000103 ainda não foi faturado\n");
}

INSTANTIATE_TEST_SUITE_P(Sinais, ReplayEncerrado, ::testing::Values(SIGTERM, SIGINT));

} // namespace
