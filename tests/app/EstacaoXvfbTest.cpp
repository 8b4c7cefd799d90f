// The station in a real X window (Xvfb), typed into by xdotool at scanner speed.
#include "support/JanelaX.h"
#include "support/PrazoDoSinal.h"
#include "EstacaoInterrompida.h"
#include "platform/db/Attachment.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dbscript/SqlScript.h"
#include "support/FirebirdServer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

// Runs a command to its end and gives its standard output.
QString executar(const QString& comando, const QStringList& argumentos, const QProcessEnvironment& ambiente,
                 int timeoutMs = 60000)
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(comando, argumentos);
    p.waitForFinished(timeoutMs);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class EstacaoXvfb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("DISPLAY", display);
        ambiente.insert("QT_QPA_PLATFORM", "xcb");
        ambiente.insert("VARNEK_DIR", instalacao.path());
        iniciarXvfb(QStringLiteral("1920x1080x24"));
        QProcess criar;
        criar.start(programa(), {"--criar-demo", instalacao.path()});
        ASSERT_TRUE(criar.waitForFinished(60000));
        ASSERT_EQ(criar.exitCode(), 0);
    }

    void TearDown() override
    {
        for (QProcess* p : {&estacao, &leitor})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        // The reader's `cat` outlives its shell, waiting for a writer: one that comes and goes ends it.
        if (!fila.isEmpty())
            if (const int fd = ::open(QFile::encodeName(fila).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
                ::close(fd);
        xvfb.terminate();
        xvfb.waitForFinished();
    }

    // (Re)starts the X server with a screen of that size.
    void iniciarXvfb(const QString& tamanho)
    {
        if (xvfb.state() != QProcess::NotRunning) {
            xvfb.terminate();
            xvfb.waitForFinished();
        }
        xvfb.start("Xvfb", {display, "-screen", "0", tamanho, "-nolisten", "tcp"});
        ASSERT_TRUE(xvfb.waitForStarted());
        QElapsedTimer relogio;
        relogio.start();
        while (executar("xdpyinfo", {"-display", display}, ambiente).isEmpty()) {
            ASSERT_LT(relogio.elapsed(), 15000) << "Xvfb não respondeu";
            QThread::msleep(100);
        }
    }

    // The label port of the installation's Parametros.ini.
    void definirPorta(const QString& porta)
    {
        QFile ini(instalacao.path() + "/Parametros.ini");
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QString texto = QString::fromUtf8(ini.readAll());
        ini.close();
        texto.replace(QRegularExpression("PORTA_IMPRESSAO=[^\n]*"), "PORTA_IMPRESSAO=" + porta);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(texto.toUtf8());
    }

    // Orders 000301.. of one unit box each (label 3000001.., tracking QB301000000BR..): the tracking number and the
    // box, one line each, for each order.
    QStringList criarPedidosDeUmaCaixa(int quantos)
    {
        QString script;
        QStringList leituras;
        for (int n = 1; n <= quantos; ++n) {
            const QString pedido = QStringLiteral("%1").arg(300 + n, 6, 10, QLatin1Char('0'));
            const QString nota = QString::number(3000 + n), rastreio = QStringLiteral("QB%1000000BR").arg(300 + n);
            script += QStringLiteral(
                          "INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV, TRANSP_PV) VALUES ('%1', 'LV-%2', "
                          "900, '2026-12-11 08:00:00', 50);\n"
                          "INSERT INTO NOTASAI (FILIAL_NS, DOCTO_NS, SERIE_NS, EMISSAO_NS, CHAVE_NFE_NS, VALOR_NS) VALUES (1, "
                          "'%2', '1', '2026-12-11 09:00:00', '%5', 99.90);\n"
                          "INSERT INTO NOTASAI_PEDVEND (FILIAL_NP, NUMNOTA_NP, SERIENOTA_NP, NUMPED_NP) VALUES (1, '%2', '1', '%1');\n"
                          "INSERT INTO E_PEDIDOS (ID_PE, NUM_PEDIDO_PE, NUM_PEDVENDA_PE, NOME_CLI_PE, ID_PERFIL_INTEGRACAO_PE, "
                          "TRACKING_NUMBER_PE, ETIQ_CONTEUDO_PE) VALUES (%2, 'LV-%2', '%1', 'Loja Atacado', 1, '%3', 'ETQ%1');\n"
                          "INSERT INTO ITENSPV (PEDIDO_IT, ITEM_IT, PROD_IT, PADRON_IT, SIT_IT) VALUES ('%1', 1, 'TN100', '001', 'A');\n"
                          "INSERT INTO ITENSPVGRADE (PEDIDO_IT, ITEM_IT, TAM_IT, QTPED_IT) VALUES ('%1', 1, '38', 1);\n"
                          "INSERT INTO CODCXUNIT (CODIGO_CX, PROD_CX, PADRON_CX, TAM_CX) VALUES (%4, 'TN100', '001', '38');\n")
                          .arg(pedido, nota, rastreio, QString::number(3000000 + n),
                               "352612123456780001995500100000" + nota + "10000" + nota + QString::number(n % 10));
            leituras << rastreio + '\n' + QString::number(3000000 + n);
        }
        runSqlScript(*Attachment::attach({banco(), "SYSDBA", "x", 3}), script);
        return leituras;
    }

    // Everything the station journalled so far.
    QString diario() const
    {
        QString texto;
        for (const QFileInfo& f : QDir(instalacao.path() + "/Conferencia").entryInfoList({"*.txt"}, QDir::Files)) {
            QFile arquivo(f.filePath());
            if (arquivo.open(QIODevice::ReadOnly))
                texto += QString::fromUtf8(arquivo.readAll());
        }
        return texto;
    }

    // Waits (60 s at most) until the journal holds a line with `trecho` (tab-separated fields, from the event on).
    bool aguardarNoDiario(const QString& trecho)
    {
        QElapsedTimer relogio;
        relogio.start();
        while (!diario().contains(trecho)) {
            if (relogio.elapsed() > 60000 || estacao.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    // The label port becomes a FIFO nobody reads (`fila`); the station starts and completes order 000301 (its
    // tracking number and box in `leituras`), whose label then waits for the port.
    void concluirComPortaSemLeitor(const QString& leituras)
    {
        fila = instalacao.path() + "/porta-fila";
        EXPECT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
        definirPorta(fila);
        iniciarEstacao();
        xdotool({"type", "--delay", "5", leituras + '\n'});
        EXPECT_TRUE(aguardarNoDiario("\tENVIO\t000301\tETIQUETA\t"));
    }

    void fotografar(const QString& nome)
    {
        executar("import", {"-window", "root", qEnvironmentVariable("VARNEK_BUILD_DIR") + '/' + nome}, ambiente);
    }

    void iniciarEstacao()
    {
        estacao.setProcessEnvironment(ambiente);
        estacao.start(programa(), {});
        ASSERT_TRUE(estacao.waitForStarted());
        const QString principal = janela("Sorvan Varnek");
        ASSERT_FALSE(principal.isEmpty()) << "a janela da estação não apareceu: "
                                          << estacao.readAllStandardError().toStdString();
        xdotool({"windowfocus", "--sync", principal});
    }

    QString banco() const { return instalacao.path() + "/bdados/demo.fdb"; }

    QString xdotool(const QStringList& argumentos) { return executar("xdotool", argumentos, ambiente); }

    // The station's window started and focused, ready for keys; its id (empty when it did not show).
    QString iniciarJanela()
    {
        estacao.setProcessEnvironment(ambiente);
        estacao.start(programa(), {});
        if (!estacao.waitForStarted())
            return QString();
        const QString principal = janela("Sorvan Varnek");
        if (!principal.isEmpty())
            xdotool({"windowfocus", "--sync", principal});
        return principal;
    }

    // The first visible window with that title, once it shows.
    QString janela(const QString& titulo) { return aguardarJanela(display, titulo); }

    // Waits for the label the station prints at completion (the embedded database belongs to the station while it
    // runs), takes a screenshot and closes the station with F3.
    bool concluirEFechar(const QString& nomeImagem)
    {
        QFile etiqueta(instalacao.path() + "/etiqueta.prn");
        QElapsedTimer relogio;
        relogio.start();
        while (!etiqueta.exists() && relogio.elapsed() < 60000)
            QThread::msleep(100);
        executar("import", {"-window", "root", qEnvironmentVariable("VARNEK_BUILD_DIR") + '/' + nomeImagem}, ambiente);
        xdotool({"key", "F3"});
        return etiqueta.exists() && estacao.waitForFinished(15000);
    }

    int consultarInteiro(const QString& sql)
    {
        Connection conexao;
        conexao.settings().params = QStringList{"Database=" + banco()};
        Query consulta(&conexao);
        consulta.setSql(sql);
        consulta.open();
        return consulta.value(0).toInt();
    }

    // One display per test process, so tests may run side by side.
    const QString display = QStringLiteral(":%1").arg(200 + getpid() % 500);
    QTemporaryDir instalacao;
    QProcessEnvironment ambiente;
    QProcess xvfb, estacao, leitor;
    QString fila;   // the label port made a FIFO, if any
};

TEST_F(EstacaoXvfb, PedidoDe24CaixasDigitadoNaVelocidadeDoLeitor)
{
    // An order of 24 unit boxes: three sizes of eight, each box with its own label.
    QString script = "INSERT INTO PEDVENDA (NUM_PV, NUMPEDCLI_PV, CODCLI_PV, EMISSAO_PV, TRANSP_PV) "
                     "VALUES ('000200', 'LV-6000', 900, '2026-12-11 08:00:00', 50);\n"
                     "INSERT INTO NOTASAI (FILIAL_NS, DOCTO_NS, SERIE_NS, EMISSAO_NS, VALOR_NS) "
                     "VALUES (1, '2000', '1', '2026-12-11 09:00:00', 999.90);\n"
                     "INSERT INTO NOTASAI_PEDVEND (FILIAL_NP, NUMNOTA_NP, SERIENOTA_NP, NUMPED_NP) VALUES (1, '2000', '1', '000200');\n"
                     "INSERT INTO E_PEDIDOS (ID_PE, NUM_PEDIDO_PE, NUM_PEDVENDA_PE, NOME_CLI_PE, ID_PERFIL_INTEGRACAO_PE, "
                     "TRACKING_NUMBER_PE, ETIQ_CONTEUDO_PE) VALUES (200, 'LV-6000', '000200', 'Loja Atacado', 1, 'QB200000000BR', 'ETQ');\n";
    QStringList caixas;
    const char* tamanhos[] = {"37", "38", "39"};
    for (int item = 0; item < 3; ++item) {
        script += QStringLiteral("INSERT INTO ITENSPV (PEDIDO_IT, ITEM_IT, PROD_IT, PADRON_IT, SIT_IT) VALUES ('000200', %1, 'TN100', '001', 'A');\n"
                                 "INSERT INTO ITENSPVGRADE (PEDIDO_IT, ITEM_IT, TAM_IT, QTPED_IT) VALUES ('000200', %1, '%2', 8);\n")
                      .arg(item + 1)
                      .arg(tamanhos[item]);
        for (int n = 0; n < 8; ++n) {
            const QString codigo = QString::number(7000000 + item * 100 + n);
            caixas << codigo;
            script += QStringLiteral("INSERT INTO CODCXUNIT (CODIGO_CX, PROD_CX, PADRON_CX, TAM_CX) VALUES (%1, 'TN100', '001', '%2');\n")
                          .arg(codigo, tamanhos[item]);
        }
    }
    runSqlScript(*Attachment::attach({banco(), "SYSDBA", "x", 3}), script);
    const QString principal = iniciarJanela();
    ASSERT_FALSE(principal.isEmpty()) << "a janela da estação não apareceu";

    // Everything in one xdotool run (a newline is the scanner's Enter): keys keep coming while the station looks
    // up, counts and plays its tones.
    xdotool({"type", "--delay", "5", "QB200000000BR\n" + caixas.join('\n') + '\n'});

    // F3 ends the program.
    ASSERT_TRUE(concluirEFechar("estacao-xvfb.png")) << "o pedido não foi concluído: alguma leitura se perdeu";
    EXPECT_EQ(consultarInteiro("select count(*) from PEDVENDA where NUM_PV = '000200' and DTCONFITENS_PV is not null"), 1);
    QFile etiqueta(instalacao.path() + "/etiqueta.prn");
    ASSERT_TRUE(etiqueta.open(QIODevice::ReadOnly));
    EXPECT_EQ(etiqueta.readAll(), QByteArray("ETQ\r\n"));
}

TEST_F(EstacaoXvfb, PedidoInterrompidoRetomadoPelaPergunta)
{
    const QStringList caixas = criarPedidoOitoCaixas(banco());
    ASSERT_EQ(lerCincoCaixasEMatar(ambiente, caixas).count('\n'), 5);
    // The killed replay's journal taken as the window's own: a replay never resumes into the station's journal.
    const QString dia = QDate::currentDate().toString(Qt::ISODate);
    const QString pasta = instalacao.path() + "/Conferencia/" + QSysInfo::machineHostName();
    ASSERT_TRUE(QFile::rename(pasta + "-replay-" + dia + ".txt", pasta + "-" + dia + ".txt"));

    // The window starts with the question over it; Enter answers its default, "Sim".
    estacao.setProcessEnvironment(ambiente);
    estacao.start(programa(), {});
    ASSERT_TRUE(estacao.waitForStarted());
    const QString pergunta = janela(QStringLiteral("Confirmação"));
    ASSERT_FALSE(pergunta.isEmpty()) << "a pergunta de retomada não apareceu";
    // A key pressed before the box takes the focus is lost: press again until the box is gone.
    QElapsedTimer relogio;
    relogio.start();
    while (!xdotool({"search", "--onlyvisible", "--name", "Confirmação"}).isEmpty()) {
        ASSERT_LT(relogio.elapsed(), 15000) << "a pergunta de retomada não se fechou";
        xdotool({"windowfocus", "--sync", pergunta});
        xdotool({"key", "Return"});
        QThread::msleep(200);
    }

    xdotool({"windowfocus", "--sync", janela("Sorvan Varnek")});
    xdotool({"type", "--delay", "5", caixas.mid(5).join('\n') + '\n'});
    ASSERT_TRUE(concluirEFechar("estacao-retomada-xvfb.png")) << "o pedido retomado não foi concluído";
    EXPECT_EQ(consultarInteiro("select count(*) from PEDVENDA where NUM_PV = '000120' and DTCONFITENS_PV is not null"), 1);
    EXPECT_EQ(consultarInteiro("select count(*) from NOTASAI_EMBARQUE where DOCTO_EM = '1200'"), 1);
}

// A label port nobody reads (a FIFO without a reader) keeps the label waiting for its 10 s: meanwhile the window
// answers the next order typed by xdotool, the failure comes in red and stays listed while three more orders are
// checked and printed, and F6 reprints it once the port takes labels again.
TEST_F(EstacaoXvfb, EtiquetaQueNaoSaiNaoPrendeAJanelaEFicaPendente)
{
    const QStringList pedidos = criarPedidosDeUmaCaixa(4);
    concluirComPortaSemLeitor(pedidos[0]);
    ASSERT_FALSE(HasFailure());
    // The next order is looked up while the label waits.
    xdotool({"type", "--delay", "5", pedidos[1].section('\n', 0, 0) + '\n'});
    ASSERT_TRUE(aguardarNoDiario("\tPEDIDO\t000302\tOK\t"));
    fotografar("impressao-em-andamento.png");
    EXPECT_FALSE(diario().contains("\tIMPRESSAO\t000301\t")) << "a consulta esperou a etiqueta";

    ASSERT_TRUE(aguardarNoDiario("\tIMPRESSAO\t000301\tETIQUETA\tNão foi possível abrir a porta"));
    // From now on the port is read: the next labels go out.
    const QString saida = instalacao.path() + "/etiquetas-lidas.prn";
    leitor.start("sh", {"-c", QStringLiteral("while :; do cat '%1' >> '%2'; done").arg(fila, saida)});
    ASSERT_TRUE(leitor.waitForStarted());
    xdotool({"type", "--delay", "5", pedidos[1].section('\n', 1) + '\n'});
    ASSERT_TRUE(aguardarNoDiario("\tIMPRESSAO\t000302\tETIQUETA\t\n"));
    for (int n = 2; n < 4; ++n) {
        xdotool({"type", "--delay", "5", pedidos[n] + '\n'});
        ASSERT_TRUE(aguardarNoDiario(QStringLiteral("\tIMPRESSAO\t00030%1\tETIQUETA\t\n").arg(n + 1)));
    }
    fotografar("pendentes-depois-de-tres-pedidos.png");

    // The list still holds the first order's label: F6 reprints it.
    xdotool({"key", "F6"});
    ASSERT_TRUE(aguardarNoDiario("\tREIMPRESSAO\t000301\tETIQUETA\t\n"));
    QFile lidas(saida);
    ASSERT_TRUE(lidas.open(QIODevice::ReadOnly));
    EXPECT_EQ(lidas.readAll(), QByteArray("ETQ000302\r\nETQ000303\r\nETQ000304\r\nETQ000301\r\n"));
    xdotool({"key", "F3"});
    EXPECT_TRUE(estacao.waitForFinished(15000));
}

// SIGTERM (a logout) while a label waits for its port ends the station within 2 s; the journal keeps the label as
// sent and not printed, with why, so the next start lists it.
TEST_F(EstacaoXvfb, SigtermDuranteAImpressaoEncerraLogo)
{
    concluirComPortaSemLeitor(criarPedidosDeUmaCaixa(1)[0]);
    ASSERT_FALSE(HasFailure());

    ::kill(pid_t(estacao.processId()), SIGTERM);
    ASSERT_TRUE(estacao.waitForFinished(prazoDoSinalMs)) << "a estação não terminou 2 s depois do SIGTERM";
    EXPECT_EQ(estacao.exitCode(), 0);
    EXPECT_TRUE(diario().contains("\tIMPRESSAO\t000301\tETIQUETA\timpressão interrompida: o programa está sendo encerrado"))
        << diario().toStdString();
}

// The longest failure text (the document of an order whose XML is not where the branch keeps them, with the whole
// path it looked for) shows whole in the banner at 1366×768 and at 1920×1080: the text's white never touches the
// banner's edges. No box is opened for it.
TEST_F(EstacaoXvfb, FalhaMaisLongaInteiraNoBannerNasDuasTelas)
{
    const QStringList pedidos = criarPedidosDeUmaCaixa(2);
    const QString pastaNFe = instalacao.path() + "/compartilhamento-nfe-da-filial/xml-autorizados-pela-sefaz";
    runSqlScript(*Attachment::attach({banco(), "SYSDBA", "x", 3}),
                 QStringLiteral("UPDATE FILIAL SET EMISNOTA_DIR_NFE_FI = '%1' WHERE COD_FI = 1;\n"
                                "UPDATE PARAM SET VALOR_PA = 'DOCUMENTO' WHERE PARAM_PA = 'ETIQUETA_A_IMPRIMIR';\n")
                     .arg(pastaNFe));
    const struct
    {
        const char* tamanho;
        const char* imagem;
    } telas[] = {{"1366x768x24", "falha-longa-1366.png"}, {"1920x1080x24", "falha-longa-1920.png"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(telas[i].tamanho);
        iniciarXvfb(QString::fromLatin1(telas[i].tamanho));
        iniciarEstacao();
        xdotool({"type", "--delay", "5", pedidos[i] + '\n'});
        const QString pedido = QStringLiteral("00030%1").arg(i + 1);
        ASSERT_TRUE(aguardarNoDiario(QStringLiteral("\tIMPRESSAO\t%1\tDOCUMENTO\tArquivo XML da nota").arg(pedido)));
        QThread::msleep(500);   // the banner is drawn after the journal entry
        fotografar(QString::fromLatin1(telas[i].imagem));
        EXPECT_TRUE(xdotool({"search", "--onlyvisible", "--name", "^(Alerta|Erro)$"}).isEmpty()) << "uma caixa se abriu";

        const QImage tela(qEnvironmentVariable("VARNEK_BUILD_DIR") + '/' + telas[i].imagem);
        ASSERT_FALSE(tela.isNull());
        // The banner: the red area at the bottom of the screen.
        QRect banner;
        for (int y = tela.height() / 2; y < tela.height(); ++y)
            for (int x = 0; x < tela.width(); ++x)
                if (tela.pixel(x, y) == qRgb(255, 0, 0))
                    banner |= QRect(x, y, 1, 1);
        ASSERT_GT(banner.width(), 300);
        ASSERT_GT(banner.height(), 40);
        int brancos = 0, brancosNaBorda = 0;
        for (int y = banner.top(); y <= banner.bottom(); ++y)
            for (int x = banner.left(); x <= banner.right(); ++x)
                if (qGray(tela.pixel(x, y)) > 200) {
                    ++brancos;
                    const bool borda = y < banner.top() + 3 || y > banner.bottom() - 3 || x < banner.left() + 3
                                       || x > banner.right() - 3;
                    brancosNaBorda += borda;
                }
        EXPECT_GT(brancos, 2000) << "sem texto no banner";
        EXPECT_EQ(brancosNaBorda, 0) << "o texto do banner passa da borda: cortado";
        xdotool({"key", "F3"});
        ASSERT_TRUE(estacao.waitForFinished(15000));
    }
}

// A start that fails ends the process after its one error box, with a non-zero exit code; no main window ever
// shows (a second station's would cover the running one).
TEST_F(EstacaoXvfb, InicioQueFalhaTerminaDepoisDaCaixaSemJanela)
{
    QFile ini(instalacao.path() + "/Parametros.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray parametros = ini.readAll();
    ini.close();
    const struct
    {
        const char* nome;
        QByteArray parametros;
        bool outraEstacao;   // a station of this installation runs already
    } casos[] = {
        {"banco não configurado", "[Paths]\nDB=MONO:demo.fdb\n", false},
        {"banco ausente", QByteArray(parametros).replace("demo.fdb", "ausente.fdb"), false},
        {"segunda estação", parametros, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(caso.parametros);
        ini.close();
        QProcess primeira;
        if (caso.outraEstacao) {
            primeira.setProcessEnvironment(ambiente);
            primeira.start(programa(), {});
            ASSERT_TRUE(primeira.waitForStarted());
            ASSERT_FALSE(janela("Sorvan Varnek").isEmpty()) << "a primeira estação não abriu";
        }
        estacao.setProcessEnvironment(ambiente);
        estacao.start(programa(), {});
        ASSERT_TRUE(estacao.waitForStarted());
        const QString pid = QString::number(estacao.processId());

        QStringList caixas;
        bool janelaPrincipal = false;
        QElapsedTimer relogio;
        relogio.start();
        // Every error box of the process is counted (by its window) and answered, until the process ends.
        while (!estacao.waitForFinished(200)) {
            ASSERT_LT(relogio.elapsed(), 30000) << "a estação não terminou";
            janelaPrincipal = janelaPrincipal
                              || !xdotool({"search", "--all", "--onlyvisible", "--pid", pid, "--name", "Sorvan Varnek"}).isEmpty();
            const QString caixa = xdotool({"search", "--all", "--onlyvisible", "--pid", pid, "--name", "^Erro$"}).section('\n', 0, 0);
            if (caixa.isEmpty())
                continue;
            if (!caixas.contains(caixa))
                caixas << caixa;
            xdotool({"windowfocus", "--sync", caixa});
            xdotool({"key", "Return"});
        }
        EXPECT_EQ(caixas.size(), 1);
        EXPECT_FALSE(janelaPrincipal);
        EXPECT_EQ(estacao.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(estacao.exitCode(), 0);
        if (caso.outraEstacao) {
            EXPECT_EQ(primeira.state(), QProcess::Running);
            primeira.terminate();
            EXPECT_TRUE(primeira.waitForFinished(15000));
        }
    }
}

// SIGTERM (a logout, a shutdown) while a question is open is no answer: the program ends with nothing journalled,
// and the next start asks again.
TEST_F(EstacaoXvfb, SinalComPerguntaAbertaNaoResponde)
{
    const QString diario = instalacao.path() + "/Conferencia/" + QSysInfo::machineHostName() + "-"
                           + QDate::currentDate().toString(Qt::ISODate) + ".txt";
    const struct
    {
        const char* pergunta;
        QByteArray diario;
        QString banco;   // what the database holds meanwhile
    } casos[] = {
        {"Retomar a conferência do pedido 000101?",
         "# 2026-12-13T10:00:00.000\tPEDIDO\t000101\tOK\t4\nBR123456789BR\n"
         "# 2026-12-13T10:00:01.000\tCAIXA\t000101\tOK\tCódigo 100001 conferido com sucesso.\n100001\n",
         QString()},
        {"Concluir o pedido 000101: falta imprimir a etiqueta. Imprimir agora?",
         "# 2026-12-13T10:00:00.000\tPEDIDO\t000101\tOK\t4\nBR123456789BR\n"
         "# 2026-12-13T10:00:05.000\tCARIMBO\t000101\tETIQUETA\t2026-12-13T10:00:05.000\n"
         "# 2026-12-13T10:00:05.100\tCONCLUSAO\t000101\tOK\tPedido conferido com sucesso\n",
         "update PEDVENDA set DTCONFITENS_PV = '2026-12-13 10:00:05.000' where NUM_PV = '000101'"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pergunta);
        if (!caso.banco.isEmpty())
            runSqlScript(*Attachment::attach({banco(), "SYSDBA", "x", 3}), caso.banco + ";\n");
        ASSERT_TRUE(QDir().mkpath(instalacao.path() + "/Conferencia"));
        QFile f(diario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(caso.diario);
        f.close();
        for (const int sinal : {SIGTERM, SIGINT}) {
            estacao.setProcessEnvironment(ambiente);
            estacao.start(programa(), {});
            ASSERT_TRUE(estacao.waitForStarted());
            ASSERT_FALSE(janela(QStringLiteral("Confirmação")).isEmpty()) << "a pergunta não apareceu";
            ::kill(pid_t(estacao.processId()), sinal);
            ASSERT_TRUE(estacao.waitForFinished(prazoDoSinalMs)) << "a estação não terminou com o sinal " << sinal;
            EXPECT_EQ(estacao.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(estacao.exitCode(), 0);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), caso.diario) << "o sinal foi tomado por resposta";
            f.close();
        }
        // The next start asks again.
        estacao.setProcessEnvironment(ambiente);
        estacao.start(programa(), {});
        ASSERT_TRUE(estacao.waitForStarted());
        EXPECT_FALSE(janela(QStringLiteral("Confirmação")).isEmpty()) << "a pergunta não voltou";
        estacao.kill();
        estacao.waitForFinished();
    }
}

// Ctrl+C in the terminal or SIGTERM from a service manager ends the window with exit code 0: the station's, and the
// parameter editor's. Several times each: the database client's own handler for these signals once shut its engine
// down on a thread of its own while the program exited, a crash one time in ten or so.
TEST_F(EstacaoXvfb, SinalDeEncerramentoFechaAJanela)
{
    const std::pair<QStringList, QString> modos[] = {{{}, QStringLiteral("Sorvan Varnek")},
                                                     {{"--parametros-tela"}, QStringLiteral("Parâmetros da Tela")}};
    for (int vez = 0; vez < 4; ++vez)
        for (const auto& [argumentos, titulo] : modos)
            for (const int sinal : {SIGTERM, SIGINT}) {
                estacao.setProcessEnvironment(ambiente);
                estacao.start(programa(), argumentos);
                ASSERT_TRUE(estacao.waitForStarted());
                ASSERT_FALSE(janela(titulo).isEmpty()) << "a janela não apareceu: " << titulo.toStdString();

                ::kill(pid_t(estacao.processId()), sinal);
                ASSERT_TRUE(estacao.waitForFinished(prazoDoSinalMs)) << titulo.toStdString() << " não terminou com o sinal " << sinal;
                const std::string erros = estacao.readAllStandardError().toStdString();
                EXPECT_EQ(estacao.exitStatus(), QProcess::NormalExit) << erros;
                EXPECT_EQ(estacao.exitCode(), 0) << erros;
            }
}

// The station on a Firebird server that stops answering (SIGSTOP) during a box scan: while it waits the window is
// painted again when it is uncovered (taken off the screen and put back), and SIGTERM then ends it at once.
TEST_F(EstacaoXvfb, JanelaPintadaEnquantoOServidorNaoResponde)
{
    FirebirdServer servidor;
    const QString bancoServidor = servidor.createDatabase(qEnvironmentVariable("VARNEK_SOURCE_DIR") + "/db/schema.sql");
    runSqlScriptFile(*Attachment::attach({bancoServidor, "SYSDBA", FirebirdServer::SenhaSysdba, 3}),
                     qEnvironmentVariable("VARNEK_SOURCE_DIR") + "/db/demo.sql");
    QFile ini(instalacao.path() + "/Parametros.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\nCHAVE=1\nTEMPO_RESPOSTA=600\n[Paths]\nDB=%1\n"
                             "[ETIQUETAS]\nPORTA_IMPRESSAO=%2/etiqueta.prn\n")
                  .arg(bancoServidor, instalacao.path())
                  .toUtf8());
    ini.close();
    const QString principal = iniciarJanela();
    ASSERT_FALSE(principal.isEmpty()) << "a janela da estação não apareceu";
    xdotool({"type", "--delay", "5", "BR123456789BR\n100001\n"});
    QThread::msleep(1500);

    ::kill(pid_t(servidor.pid()), SIGSTOP);
    xdotool({"type", "--delay", "5", "100002\n"});
    QThread::msleep(1500);   // the station waits on the server now
    xdotool({"windowunmap", "--sync", principal});
    xdotool({"windowmap", "--sync", principal});
    QThread::msleep(1500);
    const QString imagem = qEnvironmentVariable("VARNEK_BUILD_DIR") + "/estacao-servidor-parado.png";
    executar("import", {"-window", "root", imagem}, ambiente);
    // Painted again: the check screen's many colours, not the empty black of a window nobody draws.
    const int cores = executar("convert", {imagem, "-format", "%k", "info:"}, ambiente).toInt();
    EXPECT_GT(cores, 20) << "a janela não foi pintada de novo enquanto esperava: " << imagem.toStdString();

    ::kill(pid_t(estacao.processId()), SIGTERM);
    EXPECT_TRUE(estacao.waitForFinished(30000)) << "SIGTERM não terminou a estação que esperava o servidor";
    EXPECT_EQ(estacao.exitCode(), 0);
    ::kill(pid_t(servidor.pid()), SIGCONT);
}

} // namespace
