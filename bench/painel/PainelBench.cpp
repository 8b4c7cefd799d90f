// The supervisor's panel (varnek --painel) on the demo with many orders and a day of many stations' journals: the
// demo's first orders are stamped as checked today, each station's journal of today gets its share of them (lookup,
// two boxes, stamp, label; now and then a refused box or a label that failed), and /api/resumo is asked --vezes
// times, a little over a second apart (the panel computes its figures at most once a second), each on a fresh
// connection. Prints the latency quantiles and the processor time the panel spent per answer (on a busy machine the
// latency is mostly waiting for a core).
// With --diarios-mudando every station's journal gets one more entry before each request, as on a floor where every
// station is scanning: the panel then reads what every journal gained (of a journal unchanged it reads nothing).
// Usage: bench_painel [--pedidos 1000000] [--demo FOLDER] [--estacoes 20] [--pedidos-por-estacao 600] [--vezes 30]
//        [--diarios-mudando]
// --demo keeps the generated demo in FOLDER for the next run (the million orders take minutes to make).
// Not a test: run it by hand.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/LinhaComandoBench.h"
#include "support/Medidas.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <signal.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kUso =
    "uso: bench_painel [--pedidos 1000000] [--demo PASTA] [--estacoes 20] [--pedidos-por-estacao 600] [--vezes 30]\n"
    "                    [--diarios-mudando]\n";

[[noreturn]] void falhar(const QString& motivo)
{
    std::fprintf(stderr, "bench_painel: %s\n", qPrintable(motivo));
    std::exit(1);
}

QString numeroPedido(int n) { return QStringLiteral("D%1").arg(n, 7, 10, QChar(u'0')); }

// The demo's generated orders start after its own eight.
constexpr int kPrimeiroGerado = 9;

void criarDemo(const QString& pasta, int pedidos)
{
    if (QFile::exists(pasta + QStringLiteral("/bdados/demo.fdb")))
        return;
    QElapsedTimer relogio;
    relogio.start();
    QProcess criar;
    criar.setProcessChannelMode(QProcess::ForwardedChannels);
    criar.start(QStringLiteral(VARNEK_PROGRAMA), {"--criar-demo", pasta, "--pedidos", QString::number(pedidos), "--quiet"});
    if (!criar.waitForFinished(3600 * 1000) || criar.exitCode() != 0)
        falhar(QStringLiteral("varnek --criar-demo não terminou bem em uma hora"));
    std::printf("demo com %d pedidos criada em %.1f s\n", pedidos, relogio.elapsed() / 1e3);
}

// The first `quantos` generated orders stamped today, between 07:00 and 17:00.
void carimbarHoje(const QString& pasta, int quantos)
{
    Connection conexao;
    conexao.settings().params = QStringList{"Database=" + pasta + QStringLiteral("/bdados/demo.fdb")};
    Query u(&conexao);
    u.setSql(QStringList{"update PEDVENDA P",
                         "set P.DTCONFITENS_PV = dateadd(mod(cast(substring(P.NUM_PV from 2) as integer) * 7, 36000) "
                         "second to cast(:INICIO as timestamp))",
                         "where P.NUM_PV between :DE and :ATE"});
    u.setParam(QStringLiteral("INICIO"), QDateTime(QDate::currentDate(), QTime(7, 0)));
    u.setParam(QStringLiteral("DE"), numeroPedido(kPrimeiroGerado));
    u.setParam(QStringLiteral("ATE"), numeroPedido(kPrimeiroGerado + quantos - 1));
    u.execSql();
    conexao.close();
}

// Today's journal of each station: its share of the stamped orders. The number of lines written.
qint64 escreverDiarios(const QString& pasta, int estacoes, int porEstacao)
{
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    QDir().mkpath(pasta + QStringLiteral("/Conferencia"));
    qint64 linhas = 0;
    for (int e = 0; e < estacoes; ++e) {
        QFile f(pasta + QStringLiteral("/Conferencia/estacao-%1-%2.txt").arg(e + 1, 2, 10, QChar(u'0')).arg(hoje));
        if (!f.open(QIODevice::WriteOnly))
            falhar(QStringLiteral("não foi possível escrever %1").arg(f.fileName()));
        QByteArray texto;
        QDateTime t(QDate::currentDate(), QTime(7, 0));
        auto entrada = [&](const char* evento, const QString& pedido, const QString& resultado, const QString& mensagem,
                           const QString& leitura = {}) {
            t = t.addMSecs(4000 + e * 7);
            texto += "# " + t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toUtf8() + '\t' + evento + '\t'
                     + pedido.toUtf8() + '\t' + resultado.toUtf8() + '\t' + mensagem.toUtf8() + '\n';
            ++linhas;
            if (!leitura.isEmpty()) {
                texto += leitura.toUtf8() + '\n';
                ++linhas;
            }
        };
        for (int i = 0; i < porEstacao; ++i) {
            const int n = kPrimeiroGerado + e * porEstacao + i;
            const QString pedido = numeroPedido(n);
            const QString caixa = QString::number(5000000000LL + 2LL * n);
            entrada("PEDIDO", pedido, QStringLiteral("OK"), QStringLiteral("2"),
                    QStringLiteral("DM%1BR").arg(n, 9, 10, QChar(u'0')));
            if (i % 20 == 0)
                entrada("CAIXA", pedido, QStringLiteral("NAO_ENCONTRADO"),
                        QStringLiteral("Código 999999 não encontrado."), QStringLiteral("999999"));
            entrada("CAIXA", pedido, QStringLiteral("OK"), QStringLiteral("Código %1 conferido com sucesso.").arg(caixa), caixa);
            entrada("CAIXA", pedido, QStringLiteral("OK"), QStringLiteral("Código %1 conferido com sucesso.").arg(caixa), caixa);
            entrada("CARIMBO", pedido, QStringLiteral("ETIQUETA"), t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
            entrada("CONCLUSAO", pedido, QStringLiteral("OK"), QStringLiteral("Pedido conferido com sucesso"));
            entrada("ENVIO", pedido, QStringLiteral("ETIQUETA"), {});
            entrada("IMPRESSAO", pedido, QStringLiteral("ETIQUETA"),
                    i % 100 == 7 ? QStringLiteral("Impressora sem etiquetas") : QString());
        }
        f.write(texto);
    }
    return linhas;
}

// One refused box more in every station's journal of today.
void acrescentarEntrada(const QString& pasta, int estacoes)
{
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    const QByteArray entrada = "# " + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toUtf8()
                               + "\tCAIXA\t\tNAO_ENCONTRADO\tCódigo 999999 não encontrado.\n999999\n";
    for (int e = 0; e < estacoes; ++e) {
        QFile f(pasta + QStringLiteral("/Conferencia/estacao-%1-%2.txt").arg(e + 1, 2, 10, QChar(u'0')).arg(hoje));
        if (f.open(QIODevice::Append))
            f.write(entrada);
    }
}

quint16 portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// One GET /api/resumo on a fresh connection; the milliseconds to the whole answer, or -1.
double pedirResumo(quint16 porta, qint64& bytes)
{
    QElapsedTimer relogio;
    relogio.start();
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, porta);
    if (!s.waitForConnected(5000))
        return -1;
    s.write("GET /api/resumo HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray resposta;
    while (s.waitForReadyRead(30000))
        resposta += s.readAll();
    resposta += s.readAll();
    bytes = resposta.size();
    return resposta.startsWith("HTTP/1.1 200") ? double(relogio.nsecsElapsed()) / 1e6 : -1;
}

// Processor time (user and system) the process `pid` has used so far, in milliseconds.
double tempoProcessador(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray texto = stat.readAll();
    // The fields after the command's name in parentheses: utime and stime are the 12th and 13th of them.
    const QList<QByteArray> campos = texto.mid(texto.lastIndexOf(')') + 2).split(' ');
    return campos.size() > 12 ? (campos[11].toDouble() + campos[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK))
                              : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const ArgumentosBench args(app.arguments(), kUso,
                               {{"--pedidos", "--demo", "--estacoes", "--pedidos-por-estacao", "--vezes"}, {"--diarios-mudando"}, 0});
    const bool mudando = args.marca(QStringLiteral("--diarios-mudando"));
    const int pedidos = args.inteiro(QStringLiteral("--pedidos"), 1000000);
    const int estacoes = args.inteiro(QStringLiteral("--estacoes"), 20);
    const int porEstacao = args.inteiro(QStringLiteral("--pedidos-por-estacao"), 600);
    const int vezes = args.inteiro(QStringLiteral("--vezes"), 30);
    if (estacoes * porEstacao > pedidos)
        falhar(QStringLiteral("--estacoes × --pedidos-por-estacao passa de --pedidos"));

    std::unique_ptr<QTemporaryDir> temporaria;
    QString pasta = args.valor(QStringLiteral("--demo"));
    if (pasta.isEmpty()) {
        temporaria = std::make_unique<QTemporaryDir>();
        pasta = temporaria->path();
    }
    criarDemo(pasta, pedidos);
    carimbarHoje(pasta, estacoes * porEstacao);
    const qint64 linhas = escreverDiarios(pasta, estacoes, porEstacao);
    std::printf("%d estações, %d pedidos conferidos hoje, %lld linhas de diário\n", estacoes, estacoes * porEstacao,
                static_cast<long long>(linhas));

    const quint16 porta = portaLivre();
    QProcess painel;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("VARNEK_DIR"), pasta);
    painel.setProcessEnvironment(ambiente);
    painel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    painel.start(QStringLiteral(VARNEK_PROGRAMA), {"--painel", QStringLiteral("127.0.0.1:%1").arg(porta)});
    QByteArray saida;
    while (!saida.contains('\n') && painel.waitForReadyRead(60000))
        saida += painel.readAllStandardOutput();
    if (!saida.contains("Painel da conferência em"))
        falhar(QStringLiteral("o painel não começou: %1").arg(QString::fromUtf8(saida)));

    std::vector<double> tempos;
    qint64 bytes = 0;
    // The first answer attaches the database and warms its cache: not counted.
    pedirResumo(porta, bytes);
    const double processadorAntes = tempoProcessador(painel.processId());
    for (int i = 0; i < vezes; ++i) {
        QThread::msleep(1100);
        if (mudando)
            acrescentarEntrada(pasta, estacoes);
        const double ms = pedirResumo(porta, bytes);
        if (ms < 0)
            falhar(QStringLiteral("/api/resumo não respondeu 200"));
        tempos.push_back(ms);
    }
    const double processadorPorPedido = (tempoProcessador(painel.processId()) - processadorAntes) / vezes;
    ::kill(pid_t(painel.processId()), SIGTERM);
    painel.waitForFinished(10000);

    const double p50 = percentil(tempos, 0.5), p90 = percentil(tempos, 0.9), p99 = percentil(tempos, 0.99),
                 maximo = percentil(tempos, 0.999);
    std::printf("/api/resumo: p50 %.1f ms, p90 %.1f ms, p99 %.1f ms, máximo %.1f ms (%d pedidos, %lld bytes de "
                "resposta); processador do painel por pedido %.1f ms\n",
                p50, p90, p99, maximo, vezes, static_cast<long long>(bytes), processadorPorPedido);
    imprimirResultado({{QStringLiteral("p50_ms"), p50}, {QStringLiteral("p90_ms"), p90}, {QStringLiteral("p99_ms"), p99},
                       {QStringLiteral("max_ms"), maximo}, {QStringLiteral("cpu_ms"), processadorPorPedido},
                       {QStringLiteral("pedidos"), double(pedidos)},
                       {QStringLiteral("estacoes"), double(estacoes)},
                       {QStringLiteral("diarios_mudando"), mudando ? 1.0 : 0.0},
                       {QStringLiteral("linhas_diario"), double(linhas)},
                       {QStringLiteral("nucleos"), double(std::thread::hardware_concurrency())}});
    return 0;
}
