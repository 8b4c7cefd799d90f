// A print that runs away (a template stored in the demo database whose item bands multiply, or whose script fills
// memory), ended by SIGTERM while the real program lays it out: the program ends within moments with its message and
// leaves no PDF behind. A template whose expression would run away while it is compiled is refused at once.
#include "support/PrazoDoSinal.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "reports/FormatoModelo.h"
#include "reports/ModeloDanfe.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "support/AmostrasNFe.h"

namespace {

QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

BandaModelo* bandaDosItens(std::vector<BandaModelo>& bandas)
{
    for (BandaModelo& banda : bandas) {
        if (banda.dataset == QLatin1String("frxItens"))
            return &banda;
        if (BandaModelo* achada = bandaDosItens(banda.subordinadas))
            return achada;
    }
    return nullptr;
}

// The DANFE with four more data bands over the item list nested under its item band: five deep, 41^5 rows.
ModeloRelatorio modeloQueSeMultiplica()
{
    ModeloRelatorio modelo = modeloDanfe();
    BandaModelo* nivel = bandaDosItens(modelo.paginas[0].bandas);
    EXPECT_NE(nivel, nullptr) << "the DANFE template has no band over frxItens";
    for (int n = 2; nivel && n <= 5; ++n) {
        BandaModelo banda;
        banda.nome = QStringLiteral("Nivel%1").arg(n);
        banda.altura = 4;
        banda.dataset = QStringLiteral("frxItens");
        ObjetoModelo texto;
        texto.nome = QStringLiteral("Texto%1").arg(n);
        texto.texto = QStringLiteral("[frxItens.CODIGO]");
        texto.largura = 40;
        texto.altura = 4;
        banda.objetos.push_back(texto);
        nivel->subordinadas.push_back(banda);
        nivel = &nivel->subordinadas.back();
    }
    return modelo;
}

// The DANFE whose script fills memory with typed arrays before anything is laid out.
ModeloRelatorio modeloQueEncheAMemoria()
{
    ModeloRelatorio modelo = modeloDanfe();
    modelo.script += QStringLiteral("\nvar a = []; while (true) a.push(new Uint8Array(16 * 1024 * 1024).fill(1));\n");
    return modelo;
}

// What a running process has used so far: resident memory in MiB and processor time in ms (zeros once it is gone).
struct Uso {
    qint64 memoriaMiB = 0;
    qint64 processadorMs = 0;
};

Uso uso(qint64 pid)
{
    Uso u;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : status.readAll().split('\n'))
            if (linha.startsWith("VmRSS:"))
                u.memoriaMiB = linha.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // utime and stime: the 12th and 13th fields after the parenthesised command name.
        const QByteArray linha = stat.readAll();
        const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
        u.processadorMs = (campos.value(11).toLongLong() + campos.value(12).toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
    }
    return u;
}

// Processor time of the finished children so far, in ms.
qint64 processadorDosFilhosMs()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return (qint64(r.ru_utime.tv_sec) + r.ru_stime.tv_sec) * 1000 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000;
}

// The demo's own DANFE in a fresh demo installation: its report code.
int demoComDanfe(const QTemporaryDir& pasta)
{
    QProcess criar;
    criar.start(programa(), {"--criar-demo", pasta.path(), "--quiet"});
    EXPECT_TRUE(criar.waitForFinished(120000));
    EXPECT_EQ(criar.exitCode(), 0) << criar.readAllStandardError().toStdString();
    Connection conexao;
    conexao.settings().params = QStringList{"Database=" + pasta.filePath("bdados/demo.fdb")};
    Query consulta(&conexao);
    consulta.setSql("select CODIGO_RP from REPORTS where NOMEARQUIVO_RP = 'DanfeRetrato.json'");
    consulta.open();
    return consulta.value(0).toInt();
}

// The report's row gets another template; the connection is closed before the program attaches.
void gravarModeloNaDemo(const QTemporaryDir& pasta, int codigo, const ModeloRelatorio& modelo)
{
    Connection conexao;
    conexao.settings().params = QStringList{"Database=" + pasta.filePath("bdados/demo.fdb")};
    Query grava(&conexao);
    grava.setSql("update REPORTS set ARQUIVO_RP = :ARQUIVO where CODIGO_RP = :COD");
    grava.setParam("ARQUIVO", gravarModelo(modelo));
    grava.setParam("COD", codigo);
    grava.execSql();
}

struct Caso {
    const char* nome;
    ModeloRelatorio (*modelo)();
};

void PrintTo(const Caso& caso, std::ostream* saida) { *saida << caso.nome; }

class ImpressaoEncerrada : public ::testing::TestWithParam<Caso>
{
};

TEST_P(ImpressaoEncerrada, PorSigtermTerminaLogoSemPdf)
{
    QTemporaryDir pasta;
    const int codigo = demoComDanfe(pasta);
    ASSERT_GT(codigo, 0);

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("VARNEK_DIR", pasta.path());
    QProcess impressao;
    impressao.setProcessEnvironment(ambiente);
    const auto imprimir = [&](const QString& pdf, int codigo) {
        impressao.start(programa(), {"--danfe-pdf", amostraNFe("nfe-41-itens.xml"), pdf, QString::number(codigo)});
        ASSERT_TRUE(impressao.waitForStarted());
    };

    // The demo's own DANFE, printed whole: the processor time a complete print takes on this machine.
    const qint64 antes = processadorDosFilhosMs();
    imprimir(pasta.filePath("comum.pdf"), codigo);
    ASSERT_TRUE(impressao.waitForFinished(120000));
    ASSERT_EQ(impressao.exitCode(), 0) << impressao.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(pasta.filePath("comum.pdf")));
    const qint64 impressaoInteiraMs = processadorDosFilhosMs() - antes;

    // Its row gets the runaway template.
    gravarModeloNaDemo(pasta, codigo, GetParam().modelo());
    const QString pdf = pasta.filePath("danfe.pdf");
    imprimir(pdf, codigo);

    // Busy: it has used more processor time than a whole ordinary print, or far more memory (the layout, or the
    // script, is running; either stops at its own limit a little later).
    QDeadlineTimer prazo(120000);
    for (Uso u; u.memoriaMiB < 300 && u.processadorMs <= impressaoInteiraMs; u = uso(impressao.processId()))
        if (impressao.waitForFinished(5) || prazo.hasExpired())
            break;
    ASSERT_EQ(impressao.state(), QProcess::Running)
        << "ended before it was seen busy: " << impressao.readAllStandardError().toStdString();
    ASSERT_FALSE(prazo.hasExpired()) << "never seen busy";

    ::kill(pid_t(impressao.processId()), SIGTERM);
    ASSERT_TRUE(impressao.waitForFinished(prazoDoSinalMs)) << GetParam().nome << ": still running 2 s after SIGTERM";
    EXPECT_EQ(impressao.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(impressao.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(impressao.readAllStandardError())
                    .contains(QStringLiteral("impressão interrompida: o programa está sendo encerrado")));
    EXPECT_FALSE(QFile::exists(pdf)) << "a PDF was left behind";
}

INSTANTIATE_TEST_SUITE_P(Modelos, ImpressaoEncerrada,
                         ::testing::Values(Caso{"bandas aninhadas", modeloQueSeMultiplica},
                                           Caso{"script que enche a memória", modeloQueEncheAMemoria}),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "BandasAninhadas" : "ScriptQueEncheAMemoria");
                         });

// A text object whose expression closes the function it is compiled into, to loop for ever while it is compiled, is
// refused before anything runs: the print ends at once with the report and the object named, and no PDF.
TEST(ImpressaoRecusada, ExpressaoQueFechaSeuInvolucro)
{
    QTemporaryDir pasta;
    const int codigo = demoComDanfe(pasta);
    ASSERT_GT(codigo, 0);
    ModeloRelatorio modelo = modeloDanfe();
    ObjetoModelo texto;
    texto.nome = QStringLiteral("Fuga");
    texto.texto = QStringLiteral("[0)})(),(function(){for(;;);})(),(function(){return(0]");
    texto.largura = 40;
    texto.altura = 4;
    BandaModelo* itens = bandaDosItens(modelo.paginas[0].bandas);
    ASSERT_NE(itens, nullptr);
    itens->objetos.push_back(texto);
    gravarModeloNaDemo(pasta, codigo, modelo);

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("VARNEK_DIR", pasta.path());
    QProcess impressao;
    impressao.setProcessEnvironment(ambiente);
    const QString pdf = pasta.filePath("danfe.pdf");
    impressao.start(programa(), {"--danfe-pdf", amostraNFe("nfe-41-itens.xml"), pdf, QString::number(codigo)});
    if (!impressao.waitForFinished(60000)) {
        impressao.kill();
        impressao.waitForFinished();
        FAIL() << "still printing after a minute";
    }
    EXPECT_EQ(impressao.exitCode(), 1);
    const QString erro = QString::fromUtf8(impressao.readAllStandardError());
    EXPECT_TRUE(erro.contains(QStringLiteral("Relatório %1 \"%2\"").arg(codigo).arg(modelo.nome))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral(".Fuga: \"0)})(),(function(){for(;;);})(),(function(){return(0\" não é uma "
                                             "expressão")))
        << erro.toStdString();
    EXPECT_FALSE(QFile::exists(pdf)) << "a PDF was left behind";
}

} // namespace
