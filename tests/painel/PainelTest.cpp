// varnek --painel on a demo whose scans were replayed with a label printer that fails, beside a second station's
// journal: the page in a real browser and /api/resumo against the database and the journals; the token; a
// customer name that is markup; clients that trickle or flood; SIGTERM.
#include "support/PrazoDoSinal.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The panel program is the varnek binary in the folder named by VARNEK_BUILD_DIR.
QString programa() { return qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/varnek"); }

// The customer name and the refusal message contain markup. They must come back unchanged in the
// JSON and appear only as escaped text in the page.
const QString kClienteMarcacao = QStringLiteral("<script>alert(1)</script><b>Ana</b>");
const QString kMensagemMarcacao = QStringLiteral("Código <img src=x onerror=alert(2)> não encontrado.");
const QString kSegundaEstacao = QStringLiteral("caixa-2");
// The token is written into Parametros.ini only while the authentication test runs.
const QByteArray kToken = "painel-da-expedicao-42";

quint16 portaLivre()
{
    QTcpServer s;
    // Port 0 makes the system choose a free local port, and the server is closed on return so the
    // panel can bind that port.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

struct Resposta
{
    // A status of 0 means that no connection was made or no status line was read.
    int status = 0;
    QByteArray cabecalhos, corpo;
};

// One request on a connection of its own, read to the server's close.
Resposta pedir(quint16 porta, const QByteArray& requisicao)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, porta);
    // A failed connection returns an empty Resposta, with status 0.
    if (!s.waitForConnected(5000))
        return {};
    s.write(requisicao);
    const bool cabeca = requisicao.startsWith("HEAD ");
    QByteArray tudo;
    // Reading stops when the server closes, when 15 s pass without data, or when the checks below
    // find the response complete.
    while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(15000)) {
        tudo += s.readAll();
        const qsizetype fim = tudo.indexOf("\r\n\r\n");
        if (fim < 0)
            continue;
        // A HEAD answer has no body, so the headers alone are the whole response.
        if (cabeca)
            break;
        const QRegularExpressionMatch tamanho =
            QRegularExpression(QStringLiteral("(?i)content-length: *(\\d+)")).match(QString::fromLatin1(tudo.left(fim)));
        // Example: if the blank line starts at offset 100 and Content-Length is 20, reading stops
        // once 124 bytes have arrived.
        if (tamanho.hasMatch() && tudo.size() >= fim + 4 + tamanho.captured(1).toLongLong())
            break;
    }
    // Picks up any bytes that arrived after the last wait.
    tudo += s.readAll();
    Resposta r;
    const qsizetype fim = tudo.indexOf("\r\n\r\n");
    r.cabecalhos = tudo.left(fim);
    r.corpo = fim < 0 ? QByteArray() : tudo.mid(fim + 4);
    // In "HTTP/1.1 200 OK" the code occupies bytes 9 to 11. A short or empty reply gives 0.
    r.status = tudo.mid(9, 3).toInt();
    return r;
}

Resposta get(quint16 porta, const QByteArray& caminho, const QByteArray& autorizacao = {})
{
    // HTTP/1.1 needs a Host header. Authorization is added only when one is given, so the default
    // builds an unauthenticated request.
    QByteArray requisicao = "GET " + caminho + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!autorizacao.isEmpty())
        requisicao += "Authorization: " + autorizacao + "\r\n";
    return pedir(porta, requisicao + "\r\n");
}

// Builds today's ISO date, then 'T', then the given time, matching the timestamps written into the
// journals.
QByteArray hojeAs(const char* hora) { return QDate::currentDate().toString(Qt::ISODate).toLatin1() + 'T' + hora; }

// The panel program of one installation, stopped by SIGTERM at the end.
struct Painel
{
    QProcess processo;
    quint16 porta = 0;
    QByteArray saida;

    bool iniciar(const QProcessEnvironment& ambiente, const QString& endereco = {})
    {
        // Each start picks a new free port. That port is used in the address only when no explicit
        // address is passed.
        porta = portaLivre();
        processo.setProcessEnvironment(ambiente);
        processo.start(programa(), {"--painel", endereco.isEmpty() ? QStringLiteral("127.0.0.1:%1").arg(porta) : endereco});
        if (!processo.waitForStarted())
            return false;
        // Collects standard output until a full line arrives, the process exits, or 30 s pass with
        // no output.
        while (!saida.contains('\n') && processo.state() == QProcess::Running && processo.waitForReadyRead(30000))
            saida += processo.readAllStandardOutput();
        // The start counts only if the first line announces the address with the chosen port.
        return saida.contains("Painel da conferência em http://127.0.0.1:" + QByteArray::number(porta) + "/");
    }

    // SIGTERM, then its exit code; -1 when it crashed, -2 when it was still running 2 s after the signal (every
    // wait of the program ends by then).
    int encerrar()
    {
        // The signal is sent only to a running process, and the wait below still reports how it
        // ended.
        if (processo.state() == QProcess::Running)
            ::kill(pid_t(processo.processId()), SIGTERM);
        if (!processo.waitForFinished(prazoDoSinalMs))
            return -2;
        return processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    }

    ~Painel()
    {
        // A panel still running when the object goes away, for example after a failed assertion,
        // is killed so it cannot keep holding the database.
        if (processo.state() == QProcess::Running) {
            processo.kill();
            processo.waitForFinished(5000);
        }
    }
};

QString chromium() { return QStringLiteral("/usr/bin/chromium"); }

// Chromium headless on `url`, with `extra` options (--dump-dom, --screenshot=...); its standard output.
QByteArray navegador(const QString& url, const QStringList& extra)
{
    // A fresh profile folder for each run keeps browser state from carrying over. The folder is
    // removed when the function returns.
    QTemporaryDir perfil;
    QProcess p;
    p.start(chromium(), QStringList{"--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                                    "--disable-component-update", "--disable-sync", "--no-first-run",
                                    "--user-data-dir=" + perfil.path(), "--virtual-time-budget=4000"}
                            + extra + QStringList{url});
    EXPECT_TRUE(p.waitForFinished(90000)) << "chromium não terminou";
    // The output is returned even after a timeout, so callers then check text that may be
    // incomplete.
    return p.readAllStandardOutput();
}

// The demo after the replay of its scans with a label port that cannot be opened, a customer named as markup, and
// a second station in the middle of an order (its journal held, as a running station holds it).
class PainelDemo : public ::testing::Test
{
protected:
    // These members are shared by every test in the suite. They are set once in SetUpTestSuite and
    // released in TearDownTestSuite, with the panel stopped before the folder is deleted.
    static inline std::unique_ptr<QTemporaryDir> pasta;
    static inline QProcessEnvironment ambiente;
    // Stays -1 until the lock file is opened, so teardown closes it only when it exists.
    static inline int travaSegundaEstacao = -1;
    // What the database holds, read before the panel opens it (an embedded file has one process at a time).
    static inline int conferidosHoje = -1, aguardando = -1;
    static inline QList<int> porHora;
    static inline std::unique_ptr<Painel> painel;

    static QString diarioReplay()
    {
        // The replay's journal is Conferencia/<host>-replay-<today>.txt, matching the station name
        // that estacaoReplay gives.
        return pasta->filePath(QStringLiteral("Conferencia/%1-replay-%2.txt")
                                   .arg(QSysInfo::machineHostName(), QDate::currentDate().toString(Qt::ISODate)));
    }

    static void SetUpTestSuite()
    {
        pasta = std::make_unique<QTemporaryDir>();
        ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("VARNEK_DIR", pasta->path());
        ambiente.insert("XDG_STATE_HOME", pasta->filePath("estado"));
        QProcess criar;
        // Creates the demo installation in the temporary folder. This can take a while, hence the
        // two-minute wait.
        criar.start(programa(), {"--criar-demo", pasta->path()});
        ASSERT_TRUE(criar.waitForFinished(120000));
        ASSERT_EQ(criar.exitCode(), 0) << criar.readAllStandardError().toStdString();

        // The label port is a file in a folder that does not exist: every label of the shift fails.
        QFile ini(pasta->filePath("Parametros.ini"));
        // The file is opened read-write so it can be read, changed and rewritten in place.
        ASSERT_TRUE(ini.open(QIODevice::ReadWrite));
        QByteArray texto = ini.readAll();
        texto = QString::fromUtf8(texto)
                    .replace(QRegularExpression(QStringLiteral("PORTA_IMPRESSAO=[^\n]*")),
                             "PORTA_IMPRESSAO=" + pasta->filePath("sem-pasta/etiqueta.txt"))
                    .toUtf8();
        // Truncating first matters when the new text is shorter, since otherwise the old tail
        // would remain after the write.
        ini.resize(0);
        ini.write(texto);
        ini.close();
        {
            // The block ends this connection before the replay opens the single-process database.
            Connection conexao;
            conexao.settings().params = QStringList{"Database=" + pasta->filePath("bdados/demo.fdb")};
            Query u(&conexao);
            u.setSql(QStringLiteral("update E_PEDIDOS set NOME_CLI_PE = :NOME where NUM_PEDVENDA_PE = '000101'"));
            u.setParam("NOME", kClienteMarcacao);
            // Exactly one order, 000101, is renamed to the markup name.
            ASSERT_EQ(u.execSql(), 1);
        }

        QProcess replay;
        replay.setProcessEnvironment(ambiente);
        replay.start(programa(), {"--replay", pasta->filePath("demo-scans.txt")});
        ASSERT_TRUE(replay.waitForFinished(120000));
        ASSERT_EQ(replay.exitCode(), 0) << replay.readAllStandardError().toStdString();
        // Because the label port cannot be opened, the replay must report that a label was not
        // printed.
        ASSERT_TRUE(replay.readAllStandardOutput().contains("etiqueta NÃO foi impressa"));

        // The second station: a refusal whose message is markup, then an order it is checking now.
        QFile segunda(pasta->filePath(QStringLiteral("Conferencia/%1-%2.txt")
                                          .arg(kSegundaEstacao, QDate::currentDate().toString(Qt::ISODate))));
        ASSERT_TRUE(segunda.open(QIODevice::WriteOnly));
        // Each journal entry is a header line "# " with timestamp, event, order, result and
        // message separated by tabs, followed by a line holding the scanned code. contar depends
        // on these five fields.
        segunda.write("# " + hojeAs("00:00:01.000") + "\tPEDIDO\t000103\tNAO_FATURADO\tPedido não faturado\nBR000000003BR\n");
        segunda.write("# " + hojeAs("00:00:02.000") + "\tPEDIDO\t000104\tOK\t2\nBR000000004BR\n");
        segunda.write("# " + hojeAs("00:00:03.000") + "\tCAIXA\t000104\tOK\tCódigo 100004 conferido com sucesso.\n100004\n");
        // Its last entry is now: a station that wrote nothing for long shows as stopped.
        segunda.write("# " + QDateTime::currentDateTime().toString("yyyy-MM-ddTHH:mm:ss.zzz").toUtf8()
                      + "\tCAIXA\t000104\tNAO_ENCONTRADO\t" + kMensagemMarcacao.toUtf8() + "\n777\n");
        segunda.close();
        // An exclusive lock on the station's .trava file marks it as a running station. The lock
        // is non-blocking so a failure returns at once. O_CLOEXEC keeps child processes from
        // inheriting the descriptor.
        travaSegundaEstacao = ::open(QFile::encodeName(pasta->filePath("Conferencia/" + kSegundaEstacao + ".trava")),
                                     O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_EQ(::flock(travaSegundaEstacao, LOCK_EX | LOCK_NB), 0);

        Connection conexao;
        conexao.settings().params = QStringList{"Database=" + pasta->filePath("bdados/demo.fdb")};
        Query q(&conexao);
        // The expected numbers are read with the test's own connection, which is closed before the
        // panel starts.
        q.setSql(QStringLiteral("select count(*) from PEDVENDA where cast(DTCONFITENS_PV as date) = current_date"));
        q.open();
        conferidosHoje = q.value(0).toInt();
        // Runs one count per hour of today, giving the 24 values the panel's chart must match.
        for (int h = 0; h < 24; ++h) {
            q.setSql(QStringLiteral("select count(*) from PEDVENDA where cast(DTCONFITENS_PV as date) = current_date "
                                    "and extract(hour from DTCONFITENS_PV) = %1").arg(h));
            q.open();
            porHora << q.value(0).toInt();
        }
        // Orders waiting for checking are those with an E_PEDIDOS row and an invoice link but no
        // check date. Each is counted once.
        q.setSql(QStringLiteral("select count(distinct P.NUM_PV) from PEDVENDA P join E_PEDIDOS E on E.NUM_PEDVENDA_PE = "
                                "P.NUM_PV join NOTASAI_PEDVEND N on N.NUMPED_NP = P.NUM_PV where P.DTCONFITENS_PV is null"));
        q.open();
        aguardando = q.value(0).toInt();
        conexao.close();

        painel = std::make_unique<Painel>();
        // On failure, both the panel's first output and its error stream are shown.
        ASSERT_TRUE(painel->iniciar(ambiente)) << painel->saida.toStdString()
                                               << painel->processo.readAllStandardError().toStdString();
    }

    static void TearDownTestSuite()
    {
        // A clean stop within the deadline must give exit code 0.
        if (painel)
            EXPECT_EQ(painel->encerrar(), 0) << painel->processo.readAllStandardError().toStdString();
        painel.reset();
        // Closing the descriptor releases the second station's lock.
        if (travaSegundaEstacao >= 0)
            ::close(travaSegundaEstacao);
        pasta.reset();
    }

    // Entries of a journal file by event and result, counted from its lines.
    static int contar(const QString& arquivo, const QByteArray& evento, bool (*aceita)(const QByteArray& resultado))
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        int n = 0;
        for (const QByteArray& linha : f.readAll().split('\n')) {
            const QList<QByteArray> campos = linha.split('\t');
            if (linha.startsWith("# ") && campos.size() == 5 && campos[1] == evento && aceita(campos[3]))
                ++n;
        }
        return n;
    }
    static bool ok(const QByteArray& r) { return r == "OK"; }
    static bool recusa(const QByteArray& r) { return r != "OK"; }
    // Any result other than OK is a refusal. The second station's journal has NAO_FATURADO and
    // NAO_ENCONTRADO, so it has 2.
    static int recusas(const QString& arquivo)
    {
        return contar(arquivo, "PEDIDO", recusa) + contar(arquivo, "CAIXA", recusa);
    }

    static QString arquivoSegunda()
    {
        return pasta->filePath(QStringLiteral("Conferencia/%1-%2.txt")
                                   .arg(kSegundaEstacao, QDate::currentDate().toString(Qt::ISODate)));
    }
    // The replay journals under the host name followed by "-replay".
    static QString estacaoReplay() { return QSysInfo::machineHostName() + QStringLiteral("-replay"); }
};

TEST_F(PainelDemo, ApiResumoTemOsNumerosDoBancoEDosDiarios)
{
    const Resposta r = get(painel->porta, "/api/resumo");
    ASSERT_EQ(r.status, 200) << r.cabecalhos.toStdString() << r.corpo.toStdString();
    EXPECT_TRUE(r.cabecalhos.contains("application/json"));
    const QJsonObject resumo = QJsonDocument::fromJson(r.corpo).object();
    ASSERT_GT(conferidosHoje, 0);
    EXPECT_EQ(resumo["conferidosHoje"].toInt(), conferidosHoje);
    QList<int> horas;
    for (const QJsonValue& v : resumo["porHora"].toArray())
        horas << v.toInt();
    EXPECT_EQ(horas, porHora);
    EXPECT_EQ(resumo["aguardandoConferencia"].toInt(), aguardando);
    // The day's refusals are the sum over both stations' journals.
    EXPECT_EQ(resumo["recusasHoje"].toInt(), recusas(diarioReplay()) + recusas(arquivoSegunda()));

    QHash<QString, QJsonObject> estacoes;
    for (const QJsonValue& v : resumo["estacoes"].toArray())
        estacoes.insert(v["nome"].toString(), v.toObject());
    // The map is keyed by station name, so exactly two entries means the replay and the second
    // station.
    ASSERT_EQ(estacoes.size(), 2) << r.corpo.toStdString();
    const QJsonObject replay = estacoes[estacaoReplay()];
    EXPECT_EQ(replay["conferidosHoje"].toInt(), contar(diarioReplay(), "CONCLUSAO", ok));
    EXPECT_EQ(replay["recusasHoje"].toInt(), recusas(diarioReplay()));
    // The replay ended: nobody holds its journal.
    EXPECT_EQ(replay["estado"].toString(), QStringLiteral("parada"));
    const QJsonObject segunda = estacoes[kSegundaEstacao];
    EXPECT_EQ(segunda["estado"].toString(), QStringLiteral("conferindo"));
    EXPECT_EQ(segunda["pedidoAtual"].toString(), QStringLiteral("000104"));
    // The second station's journal has no CONCLUSAO entry, so it has completed nothing.
    EXPECT_EQ(segunda["conferidosHoje"].toInt(), 0);
    EXPECT_EQ(segunda["recusasHoje"].toInt(), 2);
    EXPECT_EQ(segunda["ultimaMensagem"].toString(), kMensagemMarcacao);

    // The printer failed: every label of the replay's completed orders is pending, with the port's error.
    const QJsonArray pendentes = resumo["impressoesPendentes"].toArray();
    // Each OK conclusion of the replay left one pending label.
    EXPECT_EQ(pendentes.size(), contar(diarioReplay(), "CONCLUSAO", ok));
    EXPECT_EQ(replay["impressoesPendentes"].toArray().size(), pendentes.size());
    bool achou = false;
    for (const QJsonValue& p : pendentes) {
        EXPECT_EQ(p["impressao"].toString(), QStringLiteral("ETIQUETA"));
        EXPECT_EQ(p["estacao"].toString(), estacaoReplay());
        EXPECT_TRUE(p["erro"].toString().contains("sem-pasta/etiqueta.txt")) << p["erro"].toString().toStdString();
        if (p["pedido"].toString() == QLatin1String("000101")) {
            achou = true;
            EXPECT_EQ(p["cliente"].toString(), kClienteMarcacao);
        }
    }
    EXPECT_TRUE(achou) << r.corpo.toStdString();
}

TEST_F(PainelDemo, NavegadorMostraOsNumerosSemMarcacaoDosDados)
{
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(painel->porta);
    const QString dom = QString::fromUtf8(navegador(url, {"--dump-dom"}));
    auto campo = [&](const QString& id) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("id=\"%1\">([^<]*)<").arg(id)).match(dom);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("(sem %1)").arg(id);
    };
    EXPECT_EQ(campo("conferidosHoje"), QString::number(conferidosHoje)) << dom.toStdString();
    EXPECT_EQ(campo("aguardandoConferencia"), QString::number(aguardando));
    EXPECT_EQ(campo("recusasHoje"), QString::number(recusas(diarioReplay()) + recusas(arquivoSegunda())));
    EXPECT_EQ(campo("impressoesPendentes"), QString::number(contar(diarioReplay(), "CONCLUSAO", ok)));
    // The chart: one bar per hour, each with its count.
    for (int h = 0; h < 24; ++h)
        EXPECT_TRUE(dom.contains(QStringLiteral("data-hora=\"%1\" data-quantidade=\"%2\"").arg(h).arg(porHora[h])))
            << h;
    // Each station's card.
    auto cartao = [&](const QString& nome) {
        const qsizetype inicio = dom.indexOf(QStringLiteral("data-estacao=\"%1\"").arg(nome));
        // A card runs from its data-estacao attribute to the next </article>. A station with no
        // card gives an empty string.
        return inicio < 0 ? QString() : dom.mid(inicio, dom.indexOf(QStringLiteral("</article>"), inicio) - inicio);
    };
    const QString segunda = cartao(kSegundaEstacao);
    EXPECT_TRUE(segunda.contains(QStringLiteral("Conferindo o pedido 000104"))) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains(QStringLiteral("<dt>Recusas</dt><dd>2</dd>"))) << segunda.toStdString();
    const QString replay = cartao(estacaoReplay());
    EXPECT_TRUE(replay.contains(QStringLiteral("<dt>Conferidos</dt><dd>%1</dd>")
                                    .arg(contar(diarioReplay(), "CONCLUSAO", ok))))
        << replay.toStdString();
    EXPECT_TRUE(replay.contains(QStringLiteral("Parada"))) << replay.toStdString();
    // The printer's failure: the order, its customer as text, the reason.
    EXPECT_TRUE(dom.contains(QStringLiteral("<td>000101</td><td>&lt;script&gt;alert(1)&lt;/script&gt;&lt;b&gt;Ana&lt;/b&gt;</td>"
                                            "<td>Etiqueta</td>")))
        << dom.toStdString();
    // None of the raw tags may appear anywhere in the rendered DOM.
    EXPECT_FALSE(dom.contains(QStringLiteral("<script>alert")));
    EXPECT_FALSE(dom.contains(QStringLiteral("<b>Ana")));
    EXPECT_FALSE(dom.contains(QStringLiteral("<img")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("Código &lt;img src=x onerror=alert(2)&gt; não encontrado.")))
        << segunda.toStdString();

    // Pictures at a TV's size and a phone's, to look at.
    const QString fotos = qEnvironmentVariable("VARNEK_BUILD_DIR") + QStringLiteral("/tests/painel");
    QDir().mkpath(fotos);
    for (const QString& tamanho : {QStringLiteral("1920,1080"), QStringLiteral("390,844")}) {
        const QString arquivo = fotos + QStringLiteral("/painel-%1.png").arg(QString(tamanho).replace(u',', u'x'));
        QFile::remove(arquivo);
        navegador(url, {"--window-size=" + tamanho, "--hide-scrollbars", "--screenshot=" + arquivo});
        EXPECT_GT(QFileInfo(arquivo).size(), 10000) << arquivo.toStdString();
    }
}

TEST_F(PainelDemo, SoLeituraEUmaPaginaQueSoCarregaOQueEDoPrograma)
{
    struct Caso
    {
        const char* requisicao;
        int status;
    } casos[] = {
        {"POST /api/resumo HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}", 405},
        {"DELETE / HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"GET /../Parametros.ini HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"GET /bdados/demo.fdb HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"GET /painel.js HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"HEAD /api/resumo HTTP/1.1\r\nHost: x\r\n\r\n", 200},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(pedir(painel->porta, c.requisicao).status, c.status) << c.requisicao;
    const Resposta pagina = get(painel->porta, "/");
    EXPECT_EQ(pagina.status, 200);
    // The policy in the header limits the page to scripts served from its own origin.
    EXPECT_TRUE(pagina.cabecalhos.contains("Content-Security-Policy: default-src 'none'; script-src 'self'"));
    // Nothing from elsewhere: every address in the page is the program's own.
    EXPECT_FALSE(pagina.corpo.contains("http")) << pagina.corpo.toStdString();
}

TEST_F(PainelDemo, ClienteLentoOuGrandeNaoPrendeOPainel)
{
    // A client sending a byte a second: the panel keeps answering others and closes it before it is done.
    QTcpSocket lento;
    lento.connectToHost(QHostAddress::LocalHost, painel->porta);
    ASSERT_TRUE(lento.waitForConnected(5000));
    const QByteArray inicio = "GET /api/resumo HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lento: ";
    int enviados = 0;
    bool fechado = false;
    // Each pass sends one byte of the request, cycling through its text, then waits up to 1 s for
    // the panel to close the connection. About 40 s of trickling is allowed.
    for (int i = 0; i < 40 && !fechado; ++i) {
        lento.write(inicio.mid(i % inicio.size(), 1));
        lento.flush();
        ++enviados;
        fechado = lento.waitForDisconnected(1000) || lento.state() != QAbstractSocket::ConnectedState;
        // On the fourth byte, a separate request must still succeed while the slow client is
        // pending.
        if (i == 3) {
            EXPECT_EQ(get(painel->porta, "/api/resumo").status, 200) << "outro cliente enquanto o lento envia";
        }
    }
    EXPECT_TRUE(fechado) << "o painel esperou " << enviados << " bytes, um por segundo";
    EXPECT_LT(enviados, 40);

    // A request bigger than the bound is cut, not read to its end.
    QTcpSocket grande;
    grande.connectToHost(QHostAddress::LocalHost, painel->porta);
    ASSERT_TRUE(grande.waitForConnected(5000));
    // 64 KiB of header without an end. The panel must drop the connection rather than answer it.
    grande.write("GET / HTTP/1.1\r\nHost: x\r\nX-Grande: " + QByteArray(64 * 1024, 'a'));
    grande.waitForBytesWritten(5000);
    EXPECT_TRUE(grande.state() != QAbstractSocket::ConnectedState || grande.waitForDisconnected(10000));
    EXPECT_FALSE(grande.readAll().startsWith("HTTP/1.1 200"));

    // Connections past the bound of one address are closed as they come; the panel answers again when they go.
    std::vector<std::unique_ptr<QTcpSocket>> muitas;
    // Opens 40 connections from one address and then counts those still open after 300 ms. A short
    // wait for disconnection catches the ones being closed.
    for (int i = 0; i < 40; ++i) {
        muitas.push_back(std::make_unique<QTcpSocket>());
        muitas.back()->connectToHost(QHostAddress::LocalHost, painel->porta);
        muitas.back()->waitForConnected(2000);
    }
    QThread::msleep(300);
    int abertas = 0;
    for (auto& s : muitas)
        abertas += s->state() == QAbstractSocket::ConnectedState && !s->waitForDisconnected(50);
    EXPECT_LE(abertas, 16);
    // Destroying the sockets closes them, after which the panel must serve a new request.
    muitas.clear();
    QThread::msleep(300);
    EXPECT_EQ(get(painel->porta, "/api/resumo").status, 200);
}

TEST_F(PainelDemo, ComTokenPede401SemEleEForaDestaMaquinaRecusaSemToken)
{
    QFile ini(pasta->filePath("Parametros.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The original settings are kept so they can be restored after the token is added.
    const QByteArray original = ini.readAll();
    ini.close();

    // Without a token the panel does not listen beyond this machine.
    {
        QProcess recusado;
        recusado.setProcessEnvironment(ambiente);
        // Binding every address without a token must fail with exit code 1, and the message must
        // name the missing setting.
        recusado.start(programa(), {"--painel", QStringLiteral("0.0.0.0:%1").arg(portaLivre())});
        ASSERT_TRUE(recusado.waitForFinished(30000));
        EXPECT_EQ(recusado.exitCode(), 1);
        EXPECT_TRUE(recusado.readAllStandardError().contains("[PAINEL] TOKEN="));
    }

    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(original + "\n[PAINEL]\nTOKEN=" + kToken + "\n");
    ini.close();
    // The embedded database takes one process: the panel of the suite gives it up for this one.
    ASSERT_EQ(painel->encerrar(), 0);
    Painel comToken;
    const bool iniciou = comToken.iniciar(ambiente);
    // The settings are restored before the start is checked, so a failed start cannot leave the
    // token in place for later tests.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(original);
    ini.close();
    ASSERT_TRUE(iniciou) << comToken.processo.readAllStandardError().toStdString();

    struct Caso
    {
        QByteArray caminho, autorizacao;
        int status;
    } casos[] = {
        {"/api/resumo", {}, 401},
        {"/", {}, 401},
        {"/api/resumo", "Bearer errado", 401},
        {"/api/resumo", "Bearer " + kToken.left(kToken.size() - 1), 401},
        {"/api/resumo", "Basic " + QByteArray("supervisor:errado").toBase64(), 401},
        {"/api/resumo", "Bearer " + kToken, 200},
        {"/", "Basic " + ("supervisor:" + kToken).toBase64(), 200},
    };
    for (const Caso& c : casos) {
        const Resposta r = get(comToken.porta, c.caminho, c.autorizacao);
        EXPECT_EQ(r.status, c.status) << c.caminho.toStdString() << " " << c.autorizacao.toStdString();
        // Every 401 must carry the Basic challenge and must never echo the token back.
        if (c.status == 401) {
            EXPECT_TRUE(r.cabecalhos.contains("WWW-Authenticate: Basic"));
            EXPECT_FALSE(r.corpo.contains(kToken));
        }
    }
    EXPECT_EQ(comToken.encerrar(), 0);
    // Restarts the suite's panel, now without a token, so later tests and teardown still have one.
    painel = std::make_unique<Painel>();
    ASSERT_TRUE(painel->iniciar(ambiente));
}

// Within 2 s of SIGTERM the panel is gone, whatever its clients do: one sends half a request, another asks again and
// again and never reads the answers.
TEST_F(PainelDemo, SigtermEncerraEmDoisSegundosComClientesLentos)
{
    QTcpSocket lento, surdo;
    lento.connectToHost(QHostAddress::LocalHost, painel->porta);
    surdo.connectToHost(QHostAddress::LocalHost, painel->porta);
    ASSERT_TRUE(lento.waitForConnected(5000));
    ASSERT_TRUE(surdo.waitForConnected(5000));
    // The slow client stops partway through its request line.
    lento.write("GET /api/res");
    lento.flush();
    // A one-byte read buffer keeps the client from draining the socket, so the panel's 50 answers
    // back up unread.
    surdo.setReadBufferSize(1);
    for (int i = 0; i < 50; ++i)
        surdo.write("GET /api/resumo HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    surdo.flush();
    // Gives the panel time to receive both clients' data before the signal is sent.
    QThread::msleep(300);
    EXPECT_EQ(painel->encerrar(), 0) << "-2: ainda rodando 2 s depois do SIGTERM; "
                                     << painel->processo.readAllStandardError().toStdString();
    // With the panel reset, teardown skips its own encerrar.
    painel.reset();
}

} // namespace
