// The program's options as a user or a script meets them: --help, --version and what is refused.
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

struct Execucao {
    int codigo = -1;
    QString saida, erro;
};

Execucao executar(const QStringList& argumentos)
{
    QProcess p;
    p.start(programa(), argumentos);
    p.closeWriteChannel();
    Execucao e;
    if (!p.waitForFinished(30000))
        return e;
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erro = QString::fromUtf8(p.readAllStandardError());
    return e;
}

TEST(LinhaComando, AjudaTemUmaLinhaPorOpcao)
{
    const Execucao e = executar({"--help"});
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    const QStringList linhas = e.saida.split('\n', Qt::SkipEmptyParts);
    for (const char* opcao : {"--replay ARQUIVO|-", "--danfe-dados XML", "--danfe-pdf XML SAIDA.pdf [CODIGO]",
                              "--instalar-danfe BANCO", "--relatorios FORMULARIO [CODIGO]", "--criar-demo PASTA", "--pedidos N",
                              "--codificar-diretorio JSON [S]", "--parametros-tela", "--help", "--version"}) {
        const QStringList comOpcao = linhas.filter(QRegularExpression("^\\s*" + QRegularExpression::escape(opcao) + "\\s"));
        EXPECT_EQ(comOpcao.size(), 1) << opcao << "\n" << e.saida.toStdString();
    }
}

TEST(LinhaComando, VersaoEAGravadaNoPrograma)
{
    const Execucao e = executar({"--version"});
    EXPECT_EQ(e.codigo, 0) << e.erro.toStdString();
    EXPECT_EQ(e.saida, QStringLiteral("varnek " VARNEK_VERSAO_ESPERADA "\n"));
}

TEST(LinhaComando, OpcaoOuArgumentoErradoSaiComCodigo2)
{
    const QList<QStringList> recusadas = {
        {"--nao-existe"},
        {"-x"},
        {"--replay"},                            // value missing
        {"--danfe-pdf", "nota.xml"},             // output file missing
        {"--danfe-pdf", "nota.xml", "a.pdf", "1", "mais"},
        {"--replay", "-", "--danfe-dados", "nota.xml"},
        {"--relatorios", "frmConferencia", "1", "2"},
        {"--pedidos", "3"},                      // only with --criar-demo
        {"--criar-demo", "pasta", "--pedidos", "muitos"},
        {"solto"},
    };
    for (const QStringList& argumentos : recusadas) {
        const Execucao e = executar(argumentos);
        EXPECT_EQ(e.codigo, 2) << argumentos.join(' ').toStdString();
        EXPECT_TRUE(e.saida.isEmpty()) << argumentos.join(' ').toStdString();
        EXPECT_TRUE(e.erro.contains("--help")) << e.erro.toStdString();
    }
}

} // namespace
