// The program's options as a user or a script meets them: --help, --version and what is refused.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the program's path from VARNEK_BUILD_DIR. If that variable is unset, the path falls back
// to "/varnek".
QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

// A codigo of -1 means the run did not end within the wait or did not exit normally. That value
// can never match the codes 0, 1 and 2 the tests expect.
struct Execucao {
    int codigo = -1;
    QString saida, erro;
};

Execucao executarPrograma(const QString& arquivo, const QStringList& argumentos)
{
    QProcess p;
    p.start(arquivo, argumentos);
    // Closing standard input means a program that reads it meets end of input at once, instead of
    // waiting until the 120 s limit runs out.
    p.closeWriteChannel();
    Execucao e;
    // On a timeout the Execucao comes back with codigo -1 and empty saida and erro.
    if (!p.waitForFinished(120000))
        return e;
    // A crash or a signal counts as -1 whatever exitCode() says.
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erro = QString::fromUtf8(p.readAllStandardError());
    return e;
}

Execucao executar(const QStringList& argumentos) { return executarPrograma(programa(), argumentos); }

TEST(LinhaComando, AjudaTemUmaLinhaPorOpcao)
{
    const Execucao e = executar({"--help"});
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    const QStringList linhas = e.saida.split('\n', Qt::SkipEmptyParts);
    for (const char* opcao : {"--replay ARQUIVO|-", "--danfe-dados XML", "--danfe-pdf XML SAIDA.pdf [CODIGO]",
                              "--instalar-danfe BANCO", "--ativar", "--relatorios FORMULARIO [CODIGO]", "--criar-demo PASTA", "--pedidos N",
                              "--codificar-diretorio JSON [S]", "--parametros-tela", "--quiet", "--help", "--version"}) {
        // Matches a line that starts, after optional blanks, with the escaped option followed by
        // whitespace, so "|" and "[" are literal. The count of 1 requires exactly one help line
        // per option, so an option listed twice fails too.
        const QStringList comOpcao = linhas.filter(QRegularExpression("^\\s*" + QRegularExpression::escape(opcao) + "\\s"));
        EXPECT_EQ(comOpcao.size(), 1) << opcao << "\n" << e.saida.toStdString();
    }
    // What a newcomer needs beyond the options: where the installation is, and what --pedidos goes with.
    EXPECT_TRUE(e.saida.contains(QStringLiteral("VARNEK_DIR"))) << e.saida.toStdString();
    // The --pedidos line must also name --criar-demo further along the same line, since --pedidos
    // is refused without it.
    EXPECT_EQ(linhas.filter(QRegularExpression("^\\s*--pedidos N\\s.*--criar-demo")).size(), 1) << e.saida.toStdString();
}

TEST(LinhaComando, VersaoEAGravadaNoPrograma)
{
    const Execucao e = executar({"--version"});
    EXPECT_EQ(e.codigo, 0) << e.erro.toStdString();
    // The expected version is a string literal pasted in at compile time. The output must
    // therefore be exactly "varnek", a space, that text and one line break.
    EXPECT_EQ(e.saida, QStringLiteral("varnek " VARNEK_VERSAO_ESPERADA "\n"));
}

TEST(LinhaComando, OpcaoOuArgumentoErradoSaiComCodigo2)
{
    // Every entry must give exit code 2, an empty standard output and an error that points to
    // --help.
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

// A device that never ends is read only up to what its kind may hold: a message naming the limit and exit code 1,
// not the whole memory.
TEST(LinhaComando, EntradaSemFimParaNoLimite)
{
    // limite is a fragment expected in standard error. The --danfe-dados case checks only the
    // limit, not the file name.
    const struct {
        QStringList argumentos;
        const char* limite;
    } casos[] = {
        {{"--codificar-diretorio", "/dev/zero"}, "/dev/zero: maior que o limite de 8 MiB"},
        {{"--danfe-dados", "/dev/zero"}, "maior que o limite de 16 MiB"},
        {{"--danfe-pdf", "/dev/zero", "/dev/null"}, "/dev/zero: maior que o limite de 16 MiB"},
    };
    for (const auto& caso : casos) {
        const Execucao e = executar(caso.argumentos);
        EXPECT_EQ(e.codigo, 1) << caso.argumentos.join(' ').toStdString();
        EXPECT_TRUE(e.erro.contains(QString::fromUtf8(caso.limite))) << e.erro.toStdString();
    }
}

// `script` gives the program a terminal, as a person running it by hand has.
Execucao executarNumTerminal(const QStringList& argumentos)
{
    QStringList comando{programa()};
    for (const QString& a : argumentos)
        comando << QStringLiteral("'%1'").arg(a);
    // The script options used here are -q (quiet), -e (return the child's exit code) and -c (the
    // command), with /dev/null as the typescript file. Each argument is wrapped in single quotes
    // for the shell that script runs.
    return executarPrograma(QStringLiteral("script"), {"-qec", comando.join(' '), "/dev/null"});
}

TEST(LinhaComando, ProgressoDaDemoSoNumTerminalESemQuiet)
{
    QTemporaryDir pasta;
    const QString demo = pasta.filePath("demo");
    const QString linhaFinal = QStringLiteral("pedidos da demo: 20000/20000 (100%)");

    // Under script the terminal's output comes back on script's standard output. That is why saida
    // is checked here, and why the progress shows as "\r"-led rewrites from 0% to 100%.
    const Execucao terminal = executarNumTerminal({"--criar-demo", demo, "--pedidos", "20000"});
    ASSERT_EQ(terminal.codigo, 0) << terminal.saida.toStdString();
    EXPECT_TRUE(terminal.saida.contains("\rpedidos da demo: 0/20000 (0%)")) << terminal.saida.toStdString();
    EXPECT_TRUE(terminal.saida.contains("\r" + linhaFinal)) << terminal.saida.toStdString();

    // With --quiet the progress lines disappear, but the closing "Demo criada em" message stays.
    const Execucao calado = executarNumTerminal({"--criar-demo", demo, "--pedidos", "20000", "--quiet"});
    ASSERT_EQ(calado.codigo, 0) << calado.saida.toStdString();
    EXPECT_FALSE(calado.saida.contains("pedidos da demo")) << calado.saida.toStdString();
    EXPECT_TRUE(calado.saida.contains("Demo criada em")) << calado.saida.toStdString();

    // Without a terminal no progress is written, not even to standard error.
    const Execucao canal = executar({"--criar-demo", demo, "--pedidos", "20000"});
    ASSERT_EQ(canal.codigo, 0) << canal.erro.toStdString();
    EXPECT_FALSE(canal.erro.contains("pedidos da demo")) << canal.erro.toStdString();
}

} // namespace
