// Completion survives a crash at every step boundary: a station process on a private Firebird server is stopped at
// a boundary of its completion, killed (SIGKILL) there, and started again with --retomar. Afterwards the order is
// stamped once, with one shipment row, one label in the port, and every step journalled once. The same holds when
// the completion's commit is done on the server but its confirmation is lost on the way back.
#include "../platform_db/RowLockHolder.h"
#include "check/DiarioConferencia.h"
#include "platform/db/Attachment.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dbscript/SqlScript.h"
#include "support/FirebirdServer.h"
#include "support/LeituraSemEspera.h"
#include "support/TcpRelay.h"
#include "check/DemoNoServidor.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The label port: a FIFO the test holds open for reading and writing, so the station's open never waits and every
// label sent, by any process, stays in it to be counted.
struct PortaContada
{
    QString caminho;
    int fd = -1;

    explicit PortaContada(const QString& pasta) : caminho(pasta + QStringLiteral("/etiqueta.fifo"))
    {
        EXPECT_EQ(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0);
        fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(fd, 0);
    }
    ~PortaContada() { ::close(fd); }

    QByteArray lido() { return lerSemEspera(fd); }
};

// True once the process is stopped (SIGSTOP at its stop point); waits at most 60 s.
bool esperarParada(qint64 pid)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 60000) {
        QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!estado.open(QIODevice::ReadOnly))
            return false;
        const QByteArray linha = estado.readAll();
        const qsizetype fim = linha.lastIndexOf(')');
        if (fim > 0 && linha.mid(fim + 2, 1) == "T")
            return true;
        QThread::msleep(20);
    }
    return false;
}

// Waits (at most 60 s) until the process has written `texto` on that channel; gives what it wrote meanwhile.
QByteArray esperarEm(QProcess& processo, QProcess::ProcessChannel canal, const QByteArray& texto)
{
    QByteArray lido;
    QElapsedTimer relogio;
    relogio.start();
    processo.setReadChannel(canal);
    while (!lido.contains(texto) && relogio.elapsed() < 60000) {
        if (!processo.bytesAvailable())
            processo.waitForReadyRead(200);
        lido += processo.readAll();
    }
    return lido;
}

class ConclusaoInterrompida : public DemoNoServidor<::testing::TestWithParam<const char*>>
{
protected:
    void SetUp() override
    {
        DemoNoServidor::SetUp();
        QFile ini(pasta.filePath("Parametros.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(parametros(porta.caminho).toUtf8());
    }

    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
        a.insert("VARNEK_DIR", pasta.path());
        return a;
    }

    // `varnek --replay -` on the installation, stopping itself at `ponto` (none: nullptr), standard input open.
    bool iniciar(QProcess& estacao, const char* ponto, const QStringList& opcoes = {}) const
    {
        QProcessEnvironment a = ambiente();
        if (ponto)
            a.insert("VARNEK_PARAR_EM", QString::fromLatin1(ponto));
        estacao.setProcessEnvironment(a);
        estacao.start(qEnvironmentVariable("VARNEK_BUILD_DIR") + "/varnek", QStringList{"--replay", "-"} + opcoes);
        return estacao.waitForStarted();
    }

    // The demo's order 000101 scanned whole; true once the station stopped at its stop point.
    static bool conferirEParar(QProcess& estacao)
    {
        estacao.write("BR123456789BR\n100001\n100002\n100003\n100004\n");
        return estacao.waitForBytesWritten(10000) && esperarParada(estacao.processId());
    }

    // The order checked once: one stamp, one shipment row, one label in the port (none when it was about to go when
    // the station stopped, and so is left to the operator), each step journalled once.
    void concluidoUmaVez(int etiquetas = 1)
    {
        EXPECT_FALSE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
        EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1001'").toInt(), 1);
        EXPECT_EQ(porta.lido().count("^XZ\r\n"), etiquetas);
        EXPECT_EQ(noDiario(DiarioConferencia::Conclusao, QStringLiteral("OK")), 1);
        EXPECT_EQ(noDiario(DiarioConferencia::Impressao, QStringLiteral("ETIQUETA")), 1);
    }

    // How many times each event (with its result) is in the replay's journal.
    int noDiario(const char* evento, const QString& resultado)
    {
        const QString arquivo = pasta.filePath(QStringLiteral("Conferencia/%1-replay-%2.txt")
                                                   .arg(QSysInfo::machineHostName(), QDate::currentDate().toString(Qt::ISODate)));
        int n = 0;
        for (const DiarioConferencia::Entrada& e : DiarioConferencia::ler(arquivo))
            n += e.evento == QLatin1String(evento) && e.resultado == resultado;
        return n;
    }

    QTemporaryDir pasta;
    PortaContada porta{pasta.path()};
};

TEST_P(ConclusaoInterrompida, MortaNoPassoEReiniciadaTerminaSemRepetirNada)
{
    QProcess estacao;
    ASSERT_TRUE(iniciar(estacao, GetParam()));
    ASSERT_TRUE(conferirEParar(estacao)) << estacao.readAllStandardError().toStdString();
    ::kill(pid_t(estacao.processId()), SIGKILL);
    ASSERT_TRUE(estacao.waitForFinished(15000));

    QProcess retomada;
    ASSERT_TRUE(iniciar(retomada, nullptr, {"--retomar"}));
    retomada.closeWriteChannel();
    ASSERT_TRUE(retomada.waitForFinished(60000));
    EXPECT_EQ(retomada.exitCode(), 0);
    const QString banners = QString::fromUtf8(retomada.readAllStandardOutput());
    // Stopped once the journal said the label was about to go (with the completion, in one entry), or right after
    // it went out, before the journal knew: it is not sent again, the operator is asked to check it.
    const QLatin1String passo(GetParam());
    const bool incerta = passo == QLatin1String("conclusao") || passo == QLatin1String("enviada");
    EXPECT_EQ(banners.contains(QStringLiteral("pode não ter saído")), incerta) << banners.toStdString();
    if (!incerta)
        EXPECT_FALSE(banners.contains(QStringLiteral("ERRO"))) << banners.toStdString();
    EXPECT_FALSE(retomada.readAllStandardError().contains("Erro")) << banners.toStdString();
    concluidoUmaVez(passo == QLatin1String("conclusao") ? 0 : 1);

    // A third start finds nothing left to do but the label to check, still pending until it is reprinted or
    // dismissed.
    QProcess terceira;
    ASSERT_TRUE(iniciar(terceira, nullptr, {"--retomar"}));
    terceira.closeWriteChannel();
    ASSERT_TRUE(terceira.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(terceira.readAllStandardOutput()),
              incerta ? QStringLiteral("ERRO: Uma impressão de pedido conferido está pendente: reimprima (F6) ou dispense "
                                       "(F8) na lista de impressões pendentes.\n")
                      : QString());
    EXPECT_TRUE(porta.lido().isEmpty());
}

// Before the stamp's transaction; after its commit, before the journal knows; after the journal's completion (with
// the label announced), before the label; after the label was sent, before the journal knows; after the label.
INSTANTIATE_TEST_SUITE_P(Passos, ConclusaoInterrompida,
                         ::testing::Values("carimbo", "gravada", "conclusao", "enviada", "etiqueta"));

// The commit of the stamp and the shipment reaches the server, its confirmation never reaches the station: the
// stamp read back tells the station the order is checked, and its label is printed once. Read back at once (the
// database answers again), at the next scan (the station was told the connection was lost), or at the next start
// (the station killed meanwhile).
class ConclusaoEmDuvida : public ConclusaoInterrompida
{
protected:
    // The station reaches the server through a relay that can break the connection.
    void SetUp() override
    {
        ConclusaoInterrompida::SetUp();
        QFile ini(pasta.filePath("Parametros.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(parametros(porta.caminho)
                      .replace(banco, QStringLiteral("127.0.0.1/%1:").arg(rede.port()) + FirebirdServer::filePath(banco))
                      .toUtf8());
    }

    TcpRelay rede{servidor->port()};
};
using ConclusaoEmDuvidaNaRetomada = ConclusaoEmDuvida;

TEST_P(ConclusaoEmDuvida, CarimboLidoDeVoltaConcluiOPedidoUmaVez)
{
    const QString caso = QString::fromLatin1(GetParam());
    QProcess estacao;
    ASSERT_TRUE(iniciar(estacao, "confirmacao"));
    ASSERT_TRUE(conferirEParar(estacao)) << estacao.readAllStandardError().toStdString();
    rede.cutAfterNextRequest(caso != QLatin1String("na-hora"));
    ::kill(pid_t(estacao.processId()), SIGCONT);

    QString banners;
    if (caso == QLatin1String("na-hora")) {
        estacao.closeWriteChannel();
    } else {
        // Told on the banner, the order still on the screen.
        const QByteArray erro = esperarEm(estacao, QProcess::StandardOutput, "NÃO concluído");
        ASSERT_TRUE(erro.contains("ERRO: Conexão com o banco de dados perdida")) << erro.toStdString();
        banners = QString::fromUtf8(erro);
        rede.restore();
        if (caso == QLatin1String("na-leitura-seguinte")) {
            estacao.write("100001\n");   // any scan of the order still on the screen
            estacao.closeWriteChannel();
        } else {
            ::kill(pid_t(estacao.processId()), SIGKILL);
            ASSERT_TRUE(estacao.waitForFinished(15000));
            banners += QString::fromUtf8(estacao.readAllStandardOutput());
            ASSERT_TRUE(iniciar(estacao, nullptr, {"--retomar"}));
            estacao.closeWriteChannel();
        }
    }
    ASSERT_TRUE(estacao.waitForFinished(60000));
    EXPECT_EQ(estacao.exitCode(), 0);
    banners += QString::fromUtf8(estacao.readAllStandardOutput());
    EXPECT_TRUE(banners.contains(QStringLiteral("SUCESSO: Pedido 000101 concluído: impressão terminada"))) << banners.toStdString();
    EXPECT_FALSE(banners.contains(QStringLiteral("já conferido"))) << banners.toStdString();
    concluidoUmaVez();
}

// Killed before its label (its stamp committed, the journal not told yet), and started again while the database does
// not answer: the operator is told, and the next scan finishes the order once the database is back.
TEST_F(ConclusaoEmDuvidaNaRetomada, ImpressaoPendenteConcluidaNaLeituraSeguinte)
{
    QProcess primeira;
    ASSERT_TRUE(iniciar(primeira, "gravada"));
    ASSERT_TRUE(conferirEParar(primeira)) << primeira.readAllStandardError().toStdString();
    ::kill(pid_t(primeira.processId()), SIGKILL);
    ASSERT_TRUE(primeira.waitForFinished(15000));

    QProcess segunda;
    ASSERT_TRUE(iniciar(segunda, "retomada", {"--retomar"}));
    ASSERT_TRUE(esperarParada(segunda.processId())) << segunda.readAllStandardError().toStdString();
    rede.cut();
    ::kill(pid_t(segunda.processId()), SIGCONT);
    QByteArray banners;
    QElapsedTimer relogio;
    relogio.start();
    while (!banners.contains("próxima leitura") && relogio.elapsed() < 30000 && segunda.waitForReadyRead(200))
        banners += segunda.readAllStandardOutput();
    EXPECT_TRUE(banners.startsWith("ERRO: Pedido 000101: o banco de dados não respondeu")) << banners.toStdString();
    EXPECT_EQ(porta.lido().count("^XZ\r\n"), 0);

    rede.restore();
    segunda.write("F2\n");
    ASSERT_TRUE(segunda.waitForBytesWritten(10000));
    segunda.closeWriteChannel();
    ASSERT_TRUE(segunda.waitForFinished(60000));
    banners += segunda.readAllStandardOutput();
    EXPECT_TRUE(banners.contains("SUCESSO: Pedido 000101 concluído: impressão terminada")) << banners.toStdString();
    concluidoUmaVez();
}

INSTANTIATE_TEST_SUITE_P(Confirmacao, ConclusaoEmDuvida,
                         ::testing::Values("na-hora", "na-leitura-seguinte", "no-reinicio"));

// The server killed while the completion's transaction waits for its commit: after the restart the order is
// unchecked, without a shipment row, whatever the new server commits afterwards.
using ServidorMorto = ConclusaoInterrompida;

TEST_F(ServidorMorto, AntesDaConfirmacaoNaoDeixaCarimboNemEmbarque)
{
    QProcess estacao;
    ASSERT_TRUE(iniciar(estacao, "confirmacao"));
    ASSERT_TRUE(conferirEParar(estacao)) << estacao.readAllStandardError().toStdString();
    servidor->killAndRestart();
    ::kill(pid_t(estacao.processId()), SIGCONT);
    estacao.closeWriteChannel();
    ASSERT_TRUE(estacao.waitForFinished(60000));
    for (int i = 0; i < 10; ++i) {
        Connection conexao;
        conexao.settings().params = FirebirdServer::connectionParams(banco);
        Query q(&conexao);
        q.setSql(QStringLiteral("update CONFIG set CODIGO_CF = CODIGO_CF"));
        q.execSql();
        EXPECT_TRUE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull()) << i;
    }
    EXPECT_EQ(consultar("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1001'").toInt(), 0);
}

// A server that stops answering (SIGSTOP) while the station waits on it, and a row another station holds: the
// station says so within its answer limit (3 s here), keeps the order on the screen, and completes it once the
// database answers again when a box of it is read again; nothing is written twice. SIGTERM ends a station waiting on
// a frozen server at once.
class ServidorParado : public ConclusaoInterrompida
{
protected:
    void SetUp() override
    {
        ConclusaoInterrompida::SetUp();
        limite(3);
    }
    void TearDown() override { descongelar(); }

    void limite(int segundos)
    {
        QFile ini(pasta.filePath("Parametros.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(parametros(porta.caminho)
                      .replace(QStringLiteral("CHAVE=1\n"), QStringLiteral("CHAVE=1\nTEMPO_RESPOSTA=%1\n").arg(segundos))
                      .toUtf8());
    }
    static void congelar() { ::kill(pid_t(servidor->pid()), SIGSTOP); }
    static void descongelar() { ::kill(pid_t(servidor->pid()), SIGCONT); }

    // Types the lines into the station and waits for the banner line `banner` (whole line) on its output.
    static bool digitarEEsperar(QProcess& estacao, const QByteArray& linhas, const QByteArray& banner)
    {
        estacao.write(linhas);
        const QByteArray saida = esperarEm(estacao, QProcess::StandardOutput, banner);
        EXPECT_TRUE(saida.contains(banner)) << saida.toStdString();
        return saida.contains(banner);
    }

    // Ends the station (end of its input) and checks the order was completed once.
    void concluirEVerificar(QProcess& estacao)
    {
        estacao.closeWriteChannel();
        ASSERT_TRUE(estacao.waitForFinished(60000));
        EXPECT_EQ(estacao.exitCode(), 0);
        concluidoUmaVez();
    }
};

const QByteArray kSemResposta = "ERRO: O servidor do banco de dados não respondeu em 3 s.";

TEST_F(ServidorParado, LeituraDeCaixaDizQueOServidorNaoRespondeEOPedidoContinua)
{
    QProcess estacao;
    ASSERT_TRUE(iniciar(estacao, nullptr));
    ASSERT_TRUE(digitarEEsperar(estacao, "BR123456789BR\n100001\n", "SUCESSO: Código 100001 conferido com sucesso."));
    congelar();
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(digitarEEsperar(estacao, "100002\n", kSemResposta));
    std::printf("[ medida ] leitura de caixa: mensagem %lld ms depois de o servidor parar\n",
                static_cast<long long>(relogio.elapsed()));
    descongelar();
    // The same box again: counted now, on a new connection; the order on the screen kept its first box.
    ASSERT_TRUE(digitarEEsperar(estacao, "100002\n", "SUCESSO: Código 100002 conferido com sucesso."));
    ASSERT_TRUE(digitarEEsperar(estacao, "100001\n", "ERRO: Código 100001 já conferido."));
    ASSERT_TRUE(digitarEEsperar(estacao, "100003\n100004\n", "SUCESSO: Pedido conferido com sucesso"));
    concluirEVerificar(estacao);
}

// The completion refused, by a frozen server or by the order's row held past the lock wait: the banner says why and
// how to try again, and reading a box of the order again completes it, once.
using ConclusaoRecusada = ServidorParado;

TEST_P(ConclusaoRecusada, TentadaDeNovoComUmaCaixaDoPedido)
{
    const bool preso = QLatin1String(GetParam()) == QLatin1String("registro-preso");
    qputenv("VARNEK_LOCK_TIMEOUT", "1");
    QProcess estacao;
    // Stopped just before the stamp's transaction, so that the server stops or the row is taken right there.
    ASSERT_TRUE(iniciar(estacao, "carimbo"));
    qunsetenv("VARNEK_LOCK_TIMEOUT");
    ASSERT_TRUE(conferirEParar(estacao)) << estacao.readAllStandardError().toStdString();
    {
        std::unique_ptr<RowLockHolder> outraEstacao;
        if (preso)
            outraEstacao = std::make_unique<RowLockHolder>(
                banco, "update PEDVENDA set DTCONFITENS_PV = DTCONFITENS_PV where NUM_PV = '000101'");
        else
            congelar();
        ::kill(pid_t(estacao.processId()), SIGCONT);
        const QByteArray saida = esperarEm(estacao, QProcess::StandardOutput,
                                           "Pedido 000101 NÃO concluído: leia de novo uma caixa do pedido");
        EXPECT_TRUE(saida.contains("Pedido 000101 NÃO concluído: leia de novo uma caixa do pedido")) << saida.toStdString();
        EXPECT_TRUE(saida.contains(preso ? QByteArray("ERRO: Registro bloqueado ou alterado por outra estação")
                                         : kSemResposta))
            << saida.toStdString();
        descongelar();
    }
    EXPECT_TRUE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
    // A box of the order again: the completion again, through the same stop point.
    estacao.write("100002\n");
    ASSERT_TRUE(estacao.waitForBytesWritten(10000) && esperarParada(estacao.processId()));
    ::kill(pid_t(estacao.processId()), SIGCONT);
    ASSERT_TRUE(digitarEEsperar(estacao, "", "SUCESSO: Pedido conferido com sucesso"));
    // Read again afterwards, the order is gone from the screen: the box goes to the order field.
    ASSERT_TRUE(digitarEEsperar(estacao, "100002\n", "ERRO: Pedido não encontrado para conferência"));
    concluirEVerificar(estacao);
}

INSTANTIATE_TEST_SUITE_P(Motivos, ConclusaoRecusada, ::testing::Values("servidor-parado", "registro-preso"));

TEST_F(ServidorParado, SigtermTerminaAEstacaoQueEsperaOServidor)
{
    limite(600);
    QProcess estacao;
    ASSERT_TRUE(iniciar(estacao, nullptr));
    ASSERT_TRUE(digitarEEsperar(estacao, "BR123456789BR\n100001\n", "SUCESSO: Código 100001 conferido com sucesso."));
    congelar();
    estacao.write("100002\n");
    ASSERT_TRUE(estacao.waitForBytesWritten(10000));
    QThread::msleep(500);
    QElapsedTimer relogio;
    relogio.start();
    ::kill(pid_t(estacao.processId()), SIGTERM);
    // Far below the 600 s limit: only the signal can have ended the wait.
    ASSERT_TRUE(estacao.waitForFinished(30000));
    std::printf("[ medida ] SIGTERM durante a espera: processo terminado em %lld ms\n",
                static_cast<long long>(relogio.elapsed()));
    EXPECT_EQ(estacao.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(estacao.exitCode(), 0);
    descongelar();
    EXPECT_TRUE(consultar("select DTCONFITENS_PV from PEDVENDA where NUM_PV = '000101'").isNull());
}

} // namespace
