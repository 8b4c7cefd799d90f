// The demo installation and the headless replay, as support staff run them.
#include "support/PrazoDoSinal.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace {

QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

void criarDemo(const QTemporaryDir& pasta)
{
    QProcess criar;
    criar.start(programa(), {"--criar-demo", pasta.path()});
    ASSERT_TRUE(criar.waitForFinished(60000));
    ASSERT_EQ(criar.exitCode(), 0) << criar.readAllStandardError().toStdString();
}

// `varnek --replay -` on the installation folder, standard input left open for the caller.
void iniciarReplay(QProcess& replay, const QTemporaryDir& pasta, const QStringList& opcoes = {})
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("VARNEK_DIR", pasta.path());
    replay.setProcessEnvironment(ambiente);
    replay.start(programa(), QStringList{"--replay", "-"} + opcoes);
    ASSERT_TRUE(replay.waitForStarted());
}

struct Saida
{
    int codigo = -1;
    QStringList linhas;
    QString erros;
};

Saida replay(const QTemporaryDir& pasta, const QByteArray& entrada, const QStringList& opcoes = {})
{
    QProcess processo;
    iniciarReplay(processo, pasta, opcoes);
    processo.write(entrada);
    processo.closeWriteChannel();
    Saida saida;
    EXPECT_TRUE(processo.waitForFinished(60000));
    saida.codigo = processo.exitCode();
    saida.linhas = QString::fromUtf8(processo.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    saida.erros = QString::fromUtf8(processo.readAllStandardError());
    return saida;
}

void gravarParametros(const QTemporaryDir& pasta, const QString& texto)
{
    QFile ini(pasta.filePath("Parametros.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(texto.toUtf8());
}

TEST(ReplayDemo, ArquivoDaDemoConfereUmPedidoInteiro)
{
    QTemporaryDir pasta;
    criarDemo(pasta);

    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("VARNEK_DIR", pasta.path());
    processo.setProcessEnvironment(ambiente);
    processo.start(programa(), {"--replay", pasta.filePath("demo-scans.txt")});
    ASSERT_TRUE(processo.waitForFinished(60000));
    EXPECT_EQ(processo.exitCode(), 0);
    const QStringList linhas = QString::fromUtf8(processo.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(linhas, (QStringList{
                          "ERRO: Pedido 000103 ainda não foi faturado",
                          "ERRO: Pedido 000102 já conferido em 11/12/26 14:35",
                          "ERRO: Pedido MK-7788 já EMBARCADO na N.F 1-1006-1",
                          "SUCESSO: Código 100001 conferido com sucesso.",
                          "ERRO: Código 100001 já conferido.",
                          "ERRO: Produto TN100 | 001 | 42 não localizado no pedido.",
                          "ERRO: Código 100006 CANCELADO em 09/12 17:45.",
                          "ERRO: Código 999999 não encontrado.",
                          "SUCESSO: Código 100002 conferido com sucesso.",
                          "SUCESSO: Código 100003 conferido com sucesso.",
                          "SUCESSO: Código 100004 conferido com sucesso.",
                          "SUCESSO: Pedido conferido com sucesso",
                      }));

    // Replayed again, the order is refused: it was written as checked.
    const Saida outra = replay(pasta, "br123456789br\nF3\nBR000000003BR\n");
    ASSERT_EQ(outra.linhas.size(), 1); // F3 ends the replay
    EXPECT_TRUE(outra.linhas[0].startsWith("ERRO: Pedido 000101 já conferido em ")) << outra.linhas[0].toStdString();
}

// The scale orders of `--pedidos` are the ones the README names: the first two check with the boxes it gives.
TEST(ReplayDemo, PedidosExtrasComOsCodigosDoReadme)
{
    QFile readme(qEnvironmentVariable("VARNEK_SOURCE_DIR") + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QByteArray texto = readme.readAll();
    for (const char* codigo : {"`DM000000009BR`", "`5000000018`", "`5000000019`", "`DM000000010BR`", "`5000000020`", "`5000000021`"})
        EXPECT_TRUE(texto.contains(codigo)) << codigo;

    QTemporaryDir pasta;
    QProcess criar;
    criar.start(programa(), {"--criar-demo", pasta.path(), "--pedidos", "2", "--quiet"});
    ASSERT_TRUE(criar.waitForFinished(60000));
    ASSERT_EQ(criar.exitCode(), 0) << criar.readAllStandardError().toStdString();
    const Saida saida = replay(pasta, "DM000000009BR\n5000000018\n5000000019\nDM000000010BR\n5000000020\n5000000021\n");
    EXPECT_EQ(saida.linhas.filter(QStringLiteral("SUCESSO: Pedido conferido com sucesso")).size(), 2) << saida.linhas.join('\n').toStdString();
}

// The demo is written without synchronous writes, then used with them: a completed order survives a killed server.
TEST(ReplayDemo, DemoProntaComEscritaSincrona)
{
    QTemporaryDir pasta;
    criarDemo(pasta);
    QProcess estatistica;
    estatistica.start(QStringLiteral("fbstat"), {"-h", pasta.filePath("bdados/demo.fdb")});
    ASSERT_TRUE(estatistica.waitForFinished(30000));
    const QString cabecalho = QString::fromUtf8(estatistica.readAllStandardOutput());
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("force write"))) << cabecalho.toStdString();
}

// Each scan is cut where the window's field stops taking characters: what is left is what the window would look up.
TEST(ReplayDemo, LeituraLongaCortadaComoNaJanela)
{
    QTemporaryDir pasta;
    criarDemo(pasta);
    const QByteArray rastreio = "BR123456789BR" + QByteArray(32, ' ') + "EXCEDENTE";
    const QByteArray caixa = "100001" + QByteArray(14, ' ') + "999";
    const Saida saida = replay(pasta, QByteArray(70, 'X') + '\n' + rastreio + '\n' + caixa + '\n');
    EXPECT_EQ(saida.codigo, 0);
    EXPECT_EQ(saida.linhas, (QStringList{"ERRO: Pedido não encontrado para conferência",
                                         "SUCESSO: Código 100001 conferido com sucesso."}));
    EXPECT_FALSE(saida.erros.contains("Erro")) << saida.erros.toStdString();
}

TEST(ReplayDemo, LinhaSemFimEncerraComErroDepoisDasAnteriores)
{
    QTemporaryDir pasta;
    criarDemo(pasta);
    const Saida saida = replay(pasta, "BR000000003BR\n" + QByteArray(3 * 64 * 1024, 'X'));
    EXPECT_EQ(saida.codigo, 1);
    EXPECT_EQ(saida.linhas, QStringList{"ERRO: Pedido 000103 ainda não foi faturado"}) << saida.erros.toStdString();
    EXPECT_TRUE(saida.erros.contains("Linha da entrada maior que o limite de 65536 bytes")) << saida.erros.toStdString();

    // A device without line ends at all, as named on the command line.
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("VARNEK_DIR", pasta.path());
    processo.setProcessEnvironment(ambiente);
    processo.start(programa(), {"--replay", "/dev/zero"});
    ASSERT_TRUE(processo.waitForFinished(60000));
    EXPECT_EQ(processo.exitCode(), 1);
    EXPECT_TRUE(processo.readAllStandardError().contains("maior que o limite"));
}

TEST(ReplayDemo, SemConfiguracaoDizUmaVezESaiComErro)
{
    QTemporaryDir pasta;
    const Saida saida = replay(pasta, "BR123456789BR\n");
    EXPECT_EQ(saida.codigo, 1);
    EXPECT_EQ(saida.erros.count("Banco de dados não configurado no arquivo INI"), 1) << saida.erros.toStdString();
    EXPECT_TRUE(saida.linhas.isEmpty());
}

TEST(ReplayDemo, BancoQueNaoAbreSaiComErro)
{
    QTemporaryDir pasta;
    gravarParametros(pasta, QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[Paths]\nDB=%1\n")
                                .arg(pasta.filePath("nao-existe/banco.fdb")));
    const Saida saida = replay(pasta, "BR123456789BR\n");
    EXPECT_EQ(saida.codigo, 1);
    EXPECT_EQ(saida.erros.count("Não foi possível conectar ao banco de dados"), 1) << saida.erros.toStdString();
    EXPECT_TRUE(saida.erros.contains(pasta.filePath("nao-existe/banco.fdb"))) << saida.erros.toStdString();
    EXPECT_TRUE(saida.linhas.isEmpty());
}

// Parameters that cannot be read (here their table is gone) end the replay before any scan: with their defaults the
// station would check orders without registering their shipment or printing their labels.
TEST(ReplayDemo, ParametrosIlegiveisEncerramAntesDeConferir)
{
    QTemporaryDir pasta;
    criarDemo(pasta);
    QProcess isql;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("FIREBIRD_LOCK", pasta.filePath("trava-isql"));
    isql.setProcessEnvironment(ambiente);
    isql.start("isql-fb", {"-u", "SYSDBA", pasta.filePath("bdados/demo.fdb")});
    isql.write("drop table PARAM; commit;\n");
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(60000));
    ASSERT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString();

    const Saida saida = replay(pasta, "BR123456789BR\n100001\n100002\n100003\n100004\n");
    EXPECT_EQ(saida.codigo, 1);
    EXPECT_TRUE(saida.erros.contains("Erro ao abrir a tabela PARAM")) << saida.erros.toStdString();
    EXPECT_TRUE(saida.linhas.isEmpty()) << saida.linhas.join('\n').toStdString();
}

// The engine inside a station holds its database file alone: a second station on the same file is told to use the
// server instead of running without a database.
TEST(ReplayDemo, ArquivoEmUsoPorOutraEstacaoPedeOServidor)
{
    QTemporaryDir pasta;
    criarDemo(pasta);
    QProcess primeira;
    iniciarReplay(primeira, pasta);
    primeira.write("BR000000003BR\n"); // its banner shows the file is open
    while (!primeira.canReadLine())
        ASSERT_TRUE(primeira.waitForReadyRead(30000)) << primeira.readAllStandardError().toStdString();
    ASSERT_EQ(QString::fromUtf8(primeira.readLine()).trimmed(), QStringLiteral("ERRO: Pedido 000103 ainda não foi faturado"));

    // Without a journal of its own, so that the database file is what refuses it (the journal's lock would be first).
    const Saida segunda = replay(pasta, "BR123456789BR\n", {"--sem-diario"});
    EXPECT_EQ(segunda.codigo, 1);
    EXPECT_TRUE(segunda.erros.contains("Várias estações num mesmo banco precisam do servidor Firebird"))
        << segunda.erros.toStdString();
    EXPECT_TRUE(segunda.linhas.isEmpty());

    primeira.closeWriteChannel();
    ASSERT_TRUE(primeira.waitForFinished(30000));
    EXPECT_EQ(primeira.exitCode(), 0);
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
    ASSERT_TRUE(replay.waitForFinished(prazoDoSinalMs)) << "o replay não terminou com o sinal " << GetParam();
    EXPECT_EQ(replay.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(replay.exitCode(), 0) << replay.readAllStandardError().toStdString();
    EXPECT_EQ(replay.readAllStandardOutput(), "ERRO: Pedido 000103 ainda não foi faturado\n");
}

INSTANTIATE_TEST_SUITE_P(Sinais, ReplayEncerrado, ::testing::Values(SIGTERM, SIGINT));

} // namespace
