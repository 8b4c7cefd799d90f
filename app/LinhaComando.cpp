/*
 * Parses the command line against a single table of options and runs the chosen mode.
 * executarLinhaComando gives the table to QCommandLineParser and answers --help and --version at
 * once. It then walks the table, checking that each option that belongs to a mode comes with that
 * mode and that no more than one mode is given. Next it checks the number of positional arguments
 * against the mode's syntax, creates the application object the mode needs and calls the mode.
 * Refusals print on standard error and return 2; with no mode, nullopt tells the caller to open
 * the window.
 */
#include "LinhaComando.h"

#include "ModoCodificarDiretorio.h"
#include "ModoCriarDemo.h"
#include "ModoDanfeDados.h"
#include "ModoDanfePdf.h"
#include "ModoInstalarDanfe.h"
#include "ModoPainel.h"
#include "ModoRelatorios.h"
#include "Replay.h"
#include "ResumoTurnoCli.h"

#include "platform/runtime/ProgressoTerminal.h"
#include "platform/ui/AplicacaoVarnek.h"
#include "platform/sound/AlsaTones.h"
#include "routines/VersaoArquivo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Holds a reference to the parser, so it is valid only for the duration of the mode call made at
// the end of executarLinhaComando.
struct Argumentos {
    const QCommandLineParser& parser;
    QString valor;              // the mode option's value
    QStringList posicionais;    // the arguments after it
};

// A command-line option. A mode (`modo`) runs instead of the window; an option of a mode (`de`) only goes with it.
struct Opcao {
    QString nome;
    QString valor;               // the value's name in the help; empty: a switch
    QStringList posicionais;     // arguments after the value; "[X]" is optional
    QString descricao;
    bool desenha = false;        // lays out pages: needs the GUI application, without a window
    // Empty for options that belong to a mode or stand alone; a non-empty function is what makes
    // an option a mode in executarLinhaComando.
    std::function<int(const Argumentos&)> modo;
    QString de;                  // the mode this option belongs to
    bool janelas = false;        // opens windows: needs the widget application
};

void escrever(std::FILE* saida, const QString& texto)
{
    std::fputs(texto.toUtf8().constData(), saida);
}

// Every refusal ends with exit code 2, while the modes shown here return 1 when they fail.
int recusar(const QString& motivo)
{
    escrever(stderr, QStringLiteral("varnek: %1\nUse varnek --help para ver as opções.\n").arg(motivo));
    return 2;
}

const QList<Opcao>& opcoes()
{
    // Rows use positional initializers in field order (nome, valor, posicionais, descricao,
    // desenha, modo, de, janelas). The row order is both the order of the help text and the order
    // of the mode checks.
    static const QList<Opcao> tabela = {
        {QStringLiteral("replay"), QStringLiteral("ARQUIVO|-"), {},
         QStringLiteral("confere sem janela as leituras do arquivo (- : entrada padrão), um aviso por linha"), true,
         [](const Argumentos& a) {
             // The sound device lives only as long as the replay call.
             AlsaTones tons;
             // The two switches of --replay are read from the shared parser; --sem-diario is
             // inverted into a flag meaning "write the journal".
             return executarReplay(a.valor, tons, a.parser.isSet(QStringLiteral("retomar")),
                                   !a.parser.isSet(QStringLiteral("sem-diario")));
         }},
        {QStringLiteral("retomar"), {}, {},
         QStringLiteral("com --replay: retoma ou conclui sem perguntar o pedido que o diário do replay deixou pela metade"),
         false, {}, QStringLiteral("replay")},
        {QStringLiteral("sem-diario"), {}, {},
         QStringLiteral("com --replay: não grava diário de conferência"), false, {}, QStringLiteral("replay")},
        {QStringLiteral("resumo-turno"), {}, {QStringLiteral("[DATA]")},
         QStringLiteral("resumo do turno de cada estação pelos diários do dia (hoje sem DATA)"), false,
         [](const Argumentos& a) {
             QTextStream out(stdout), err(stderr);
             return resumoTurnoMain(a.posicionais.value(0), out, err);
         }},
        {QStringLiteral("painel"), {}, {QStringLiteral("[ENDERECO:PORTA]")},
         QStringLiteral("painel do supervisor: página e /api/resumo com os números do dia (127.0.0.1:8088 sem "
                        "ENDERECO:PORTA)"),
         false,
         [](const Argumentos& a) {
             QTextStream out(stdout), err(stderr);
             return painelMain(a.posicionais.value(0), out, err);
         }},
        {QStringLiteral("danfe-dados"), QStringLiteral("XML"), {},
         QStringLiteral("mostra os registros do DANFE montados do XML, um NOME=valor por linha"), false,
         [](const Argumentos& a) {
             QTextStream out(stdout), err(stderr);
             return danfeDadosMain(a.valor, out, err);
         }},
        {QStringLiteral("danfe-pdf"), QStringLiteral("XML"), {QStringLiteral("SAIDA.pdf"), QStringLiteral("[CODIGO]")},
         QStringLiteral("grava o DANFE do XML em PDF (CODIGO: modelo de REPORTS do banco)"), true,
         [](const Argumentos& a) {
             QTextStream err(stderr);
             // posicionais[0] exists because SAIDA.pdf is mandatory, so quantidadeValida has
             // already required at least one argument.
             return danfePdfMain(a.valor, a.posicionais[0], a.posicionais.value(1), err);
         }},
        {QStringLiteral("instalar-danfe"), QStringLiteral("BANCO"), {},
         QStringLiteral("grava o modelo do DANFE em REPORTS do banco"), false,
         [](const Argumentos& a) {
             QTextStream out(stdout), err(stderr);
             return instalarDanfeMain(a.valor, a.parser.isSet(QStringLiteral("ativar")), out, err);
         }},
        {QStringLiteral("ativar"), {}, {},
         QStringLiteral("com --instalar-danfe: a conferência passa a imprimir o DANFE com esse modelo "
                        "(CODRELATORIO_A_IMPRIMIR)"),
         false, {}, QStringLiteral("instalar-danfe")},
        {QStringLiteral("criar-demo"), QStringLiteral("PASTA"), {},
         QStringLiteral("cria uma instalação de demonstração na pasta"), false,
         [](const Argumentos& a) {
             const QString pedidos = a.parser.value(QStringLiteral("pedidos"));
             bool numero = true;
             // Without --pedidos no extra orders are made; "abc" fails toInt and "-3" is negative,
             // and both are refused.
             const int quantidade = pedidos.isEmpty() ? 0 : pedidos.toInt(&numero);
             if (!numero || quantidade < 0)
                 return recusar(QStringLiteral("número de pedidos inválido: %1").arg(pedidos));
             return criarDemoMain(a.valor, quantidade);
         }},
        {QStringLiteral("relatorios"), QStringLiteral("FORMULARIO"), {QStringLiteral("[CODIGO]")},
         QStringLiteral("lista, visualiza e imprime os relatórios da tela (CODIGO: abre o modelo no projetista)"), false,
         [](const Argumentos& a) { return relatoriosMain(a.valor, a.posicionais.value(0)); }, {}, true},
        {QStringLiteral("pedidos"), QStringLiteral("N"), {},
         QStringLiteral("só com --criar-demo: acrescenta N pedidos aleatórios prontos para conferir"), false, {},
         QStringLiteral("criar-demo")},
        {QStringLiteral("codificar-diretorio"), QStringLiteral("JSON"), {QStringLiteral("[S]")},
         QStringLiteral("escreve na saída padrão a resposta do servidor de diretório para a lista de empresas"), false,
         [](const Argumentos& a) {
             QFile saida;
             // Wraps standard output in a QFile so the mode can write raw bytes to a QIODevice.
             saida.open(stdout, QIODevice::WriteOnly);
             QTextStream err(stderr);
             return codificarDiretorioMain(a.valor, a.posicionais.value(0), saida, err);
         }},
        // Opens its window in place of the station's: main sees the switch once the options are checked.
        {QStringLiteral("parametros-tela"), {}, {},
         QStringLiteral("suporte: editor dos parâmetros da tela de conferência (Parâmetros da Tela)")},
        {QStringLiteral("quiet"), {}, {},
         QStringLiteral("sem a linha de progresso dos trabalhos longos (ela só aparece num terminal)")},
        {QStringLiteral("help"), {}, {}, QStringLiteral("mostra esta ajuda")},
        {QStringLiteral("version"), {}, {}, QStringLiteral("mostra a versão gravada no programa")},
    };
    return tabela;
}

QString sintaxe(const Opcao& o)
{
    QStringList partes{QStringLiteral("--") + o.nome};
    if (!o.valor.isEmpty())
        partes << o.valor;
    // For --danfe-pdf this gives "--danfe-pdf XML SAIDA.pdf [CODIGO]".
    return (partes + o.posicionais).join(u' ');
}

QString ajuda()
{
    QString texto = QStringLiteral("uso: varnek [OPÇÃO]   (sem opção: a janela de conferência)\n");
    for (const Opcao& o : opcoes())
        texto += QStringLiteral("  %1  %2\n").arg(sintaxe(o), -36).arg(o.descricao);
    texto += QStringLiteral("\nA instalação (Parametros.ini, bdados/, Conferencia/...) é a pasta do programa, ou a pasta\n"
                            "indicada pela variável de ambiente VARNEK_DIR.\n");
    return texto;
}

bool quantidadeValida(const QStringList& posicionais, const QStringList& esperados)
{
    // For {"SAIDA.pdf", "[CODIGO]"}, obrigatorios is 1, so one or two arguments are accepted.
    const qsizetype obrigatorios = std::count_if(esperados.begin(), esperados.end(),
                                                 [](const QString& p) { return !p.startsWith(u'['); });
    return posicionais.size() >= obrigatorios && posicionais.size() <= esperados.size();
}

} // namespace

std::optional<int> executarLinhaComando(int& argc, char* argv[])
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    for (const Opcao& o : opcoes())
        parser.addOption(QCommandLineOption(o.nome, o.descricao, o.valor));
    // Parsing fails on an unknown option or a missing value. Unknown names get one dash when a
    // single character long and two otherwise, e.g. "x" becomes "-x" and "foo" becomes "--foo".
    if (!parser.parse(argumentos)) {
        QStringList desconhecidas;
        for (const QString& nome : parser.unknownOptionNames())
            desconhecidas << (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
        if (!desconhecidas.isEmpty())
            return recusar(QStringLiteral("opção desconhecida: %1").arg(desconhecidas.join(u' ')));
        return recusar(QStringLiteral("falta o valor de uma opção (%1)").arg(parser.errorText()));
    }
    // --help is checked before everything else, so it prints the help and returns 0 whatever other
    // options come with it.
    if (parser.isSet(QStringLiteral("help"))) {
        escrever(stdout, ajuda());
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        try {
            // The version is read from the running executable itself; a failure to read it returns
            // 1 rather than the usage code 2.
            escrever(stdout, QStringLiteral("varnek %1\n").arg(versaoArquivo(QStringLiteral("/proc/self/exe"), true)));
            return 0;
        } catch (const EVersaoArquivo& e) {
            escrever(stderr, e.message() + u'\n');
            return 1;
        }
    }

    const Opcao* modo = nullptr;
    for (const Opcao& o : opcoes()) {
        if (!parser.isSet(o.nome))
            continue;
        // For example, --retomar without --replay is refused here.
        if (!o.de.isEmpty() && !parser.isSet(o.de))
            return recusar(QStringLiteral("--%1 só vale com --%2").arg(o.nome, o.de));
        // A second mode in table order is refused, naming the earlier one first.
        if (o.modo && modo)
            return recusar(QStringLiteral("--%1 e --%2 não vão juntas").arg(modo->nome, o.nome));
        if (o.modo)
            modo = &o;
    }
    // Applies to any mode.
    if (parser.isSet(QStringLiteral("quiet")))
        ProgressoTerminal::silenciar();
    const QStringList posicionais = parser.positionalArguments();
    if (!modo) {
        // Without a mode, any positional argument is refused rather than ignored.
        if (!posicionais.isEmpty())
            return recusar(QStringLiteral("argumento inesperado: %1").arg(posicionais.join(u' ')));
        return std::nullopt;
    }
    if (!quantidadeValida(posicionais, modo->posicionais))
        return recusar(QStringLiteral("uso: varnek %1").arg(sintaxe(*modo)));

    // Modes that lay out pages default to the offscreen platform unless the user chose one. It
    // must be set before the application object is created, which reads it.
    if (modo->desenha && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object lives until the mode returns. Only modes with `janelas` get the
    // widget application and only those with `desenha` get the GUI one; all others get a core
    // application.
    const std::unique_ptr<QCoreApplication> app(modo->janelas   ? new AplicacaoVarnek(argc, argv)
                                                : modo->desenha ? new QGuiApplication(argc, argv)
                                                                : new QCoreApplication(argc, argv));
    // For a switch mode, parser.value gives an empty string.
    return modo->modo({parser, parser.value(modo->nome), posicionais});
}
