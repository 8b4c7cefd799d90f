// Many stations on one Firebird server, measured. A private server on 127.0.0.1 serves the demo database with its
// generated orders, and station processes (each the check screen's logic, see Estacao.h) look up random orders and
// scan both unit boxes of each, completion and label included:
// - phase 1: every station paced like a person (2 scans a second): lookup and scan p50/p99, the scans also split into
//   those that count a box and those that complete the order (the stamp, the shipment, the label);
// - phase 2: every station looping as fast as it is answered: completions per second (the server's capacity).
// - with --viagens instead: one station in this process, the round trips of one lookup, one scan and one completion.
// Usage: bench_estacoes_servidor [--estacoes 20] [--segundos 60] [--pedidos 1000000] [--demo FOLDER] [--sem-diario]
//                                [--viagens]
// Without --demo the demo is created in a temporary folder (a million orders take minutes); with it, an existing
// demo there is reused. The embedded file the demo writes is served as it is (no copy): the server runs as this user.
#include "Estacao.h"
#include "Viagens.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/FirebirdServer.h"
#include "support/LinhaComandoBench.h"
#include "support/Medidas.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPreparoSegundos = 120;

struct Opcoes
{
    int estacoes = 20;
    double segundos = 60;
    int pedidos = 1000000;
    QString demo;
    // The stations of one machine share its disk, where real stations each flush their journal to their own: without
    // the journal the figures are the database's alone.
    bool semDiario = false;
    bool viagens = false;
};

const char* kUso =
    "uso: bench_estacoes_servidor [--estacoes 20] [--segundos 60] [--pedidos 1000000] [--demo PASTA] [--sem-diario]\n"
    "                               [--viagens]\n"
    "  --estacoes N   processos de estação no mesmo servidor\n"
    "  --segundos S   duração de cada fase (ritmada e sem pausa)\n"
    "  --pedidos N    pedidos da demo criada (sem --demo, numa pasta temporária)\n"
    "  --demo PASTA   usa a demo desta pasta, criando-a se faltar\n"
    "  --sem-diario   as estações não gravam o diário de leituras\n"
    "  --viagens      só conta as idas e voltas ao servidor de uma pesquisa, uma leitura e uma conclusão\n";

// The options of one station process, started by the benchmark itself.
const char* kUsoEstacao = "uso interno: bench_estacoes_servidor --estacao I --estacoes N --primeiro ID --pedidos N "
                          "--segundos S --ritmo R --resultado ARQUIVO (--com-diario | --sem-diario)\n";

[[noreturn]] void falhar(const QString& motivo)
{
    std::fprintf(stderr, "bench_estacoes_servidor: %s\n", qPrintable(motivo));
    std::exit(1);
}

void criarDemo(const QString& pasta, int pedidos)
{
    if (QFile::exists(pasta + QStringLiteral("/bdados/demo.fdb"))) {
        std::printf("demo existente em %s\n", qPrintable(pasta));
        return;
    }
    QElapsedTimer relogio;
    relogio.start();
    QProcess criar;
    criar.setProcessChannelMode(QProcess::ForwardedChannels);
    criar.start(QStringLiteral(VARNEK_PROGRAMA), {"--criar-demo", pasta, "--pedidos", QString::number(pedidos)});
    if (!criar.waitForFinished(3600 * 1000) || criar.exitCode() != 0)
        falhar(QStringLiteral("varnek --criar-demo não terminou bem em uma hora"));
    std::printf("demo com %d pedidos criada (motor embutido) em %.1f s\n", pedidos, relogio.elapsed() / 1e3);
}

// The demo's installation settings with the server's database and a label file of the station's own.
void escreverParametros(const QString& demo, const QString& banco, const QString& pasta)
{
    QFile origem(demo + QStringLiteral("/Parametros.ini"));
    if (!origem.open(QIODevice::ReadOnly))
        falhar(QStringLiteral("%1: %2").arg(origem.fileName(), origem.errorString()));
    QString texto = QString::fromUtf8(origem.readAll());
    texto.replace(QStringLiteral("MONO:demo.fdb"), banco);
    texto.replace(QRegularExpression(QStringLiteral("PORTA_IMPRESSAO=.*")),
                  QStringLiteral("PORTA_IMPRESSAO=") + pasta + QStringLiteral("/etiqueta.prn"));
    QFile destino(pasta + QStringLiteral("/Parametros.ini"));
    if (!destino.open(QIODevice::WriteOnly) || destino.write(texto.toUtf8()) < 0)
        falhar(QStringLiteral("%1: %2").arg(destino.fileName(), destino.errorString()));
}

struct Medicoes
{
    std::vector<double> pesquisas, leituras;
    std::vector<double> leiturasSemConclusao, conclusoesMs;   // the scans split: one box counted, or the order completed
    long conclusoes = 0;
};

// Starts every station, lets them begin together once all are connected, and gathers their measurements.
Medicoes rodarFase(const Opcoes& o, const QString& banco, int primeiro, int pedidos, double ritmo)
{
    QTemporaryDir pastas;
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < o.estacoes; ++i) {
        const QString pasta = pastas.filePath(QString::number(i));
        QDir().mkpath(pasta);
        escreverParametros(o.demo, banco, pasta);
        auto processo = std::make_unique<QProcess>();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("VARNEK_DIR"), pasta);
        processo->setProcessEnvironment(ambiente);
        processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo->start(QCoreApplication::applicationFilePath(),
                        {"--estacao", QString::number(i), "--estacoes", QString::number(o.estacoes), "--primeiro",
                         QString::number(primeiro), "--pedidos", QString::number(pedidos), "--segundos",
                         QString::number(o.segundos), "--ritmo", QString::number(ritmo), "--resultado",
                         pasta + QStringLiteral("/medidas.txt"), o.semDiario ? "--sem-diario" : "--com-diario"});
        estacoes.push_back(std::move(processo));
    }
    for (auto& e : estacoes)
        if (!e->waitForReadyRead(kPreparoSegundos * 1000) || !e->readAll().startsWith("pronto"))
            falhar(QStringLiteral("uma estação não se conectou em %1 s").arg(kPreparoSegundos));
    for (auto& e : estacoes)
        e->write("\n");
    for (auto& e : estacoes)
        e->waitForBytesWritten(1000);

    Medicoes m;
    for (int i = 0; i < o.estacoes; ++i) {
        QProcess& e = *estacoes[size_t(i)];
        if (!e.waitForFinished(int(o.segundos * 1000) + kPreparoSegundos * 1000) || e.exitCode() != 0)
            falhar(QStringLiteral("a estação %1 não terminou bem").arg(i));
        QFile arquivo(pastas.filePath(QStringLiteral("%1/medidas.txt").arg(i)));
        if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
            falhar(arquivo.fileName() + QStringLiteral(": ") + arquivo.errorString());
        for (const QByteArray& linha : arquivo.readAll().split('\n')) {
            if (linha.startsWith("L "))
                m.pesquisas.push_back(linha.mid(2).toDouble());
            else if (linha.startsWith("S ") || linha.startsWith("F ")) {
                const double ms = linha.mid(2).toDouble();
                m.leituras.push_back(ms);
                (linha.startsWith("S ") ? m.leiturasSemConclusao : m.conclusoesMs).push_back(ms);
            }
            else if (linha == "C")
                ++m.conclusoes;
        }
    }
    return m;
}

void relatar(const char* nome, const std::vector<double>& ms)
{
    if (ms.empty()) {
        std::printf("  %-22s nenhuma\n", nome);
        return;
    }
    std::printf("  %-22s n=%-8zu p50=%7.3f ms  p99=%7.3f ms  máx=%8.3f ms\n", nome, ms.size(), percentil(ms, 0.5),
                percentil(ms, 0.99), percentil(ms, 1.0));
}

int executarBench(const ArgumentosBench& args)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);   // progress shows while it runs
    Opcoes o;
    o.estacoes = args.inteiro("--estacoes", 20);
    o.segundos = args.real("--segundos", 60);
    o.pedidos = args.inteiro("--pedidos", 1000000);
    QTemporaryDir temporaria;
    o.demo = QDir(args.valor("--demo", temporaria.path())).absolutePath();
    o.semDiario = args.marca("--sem-diario");
    o.viagens = args.marca("--viagens");
    criarDemo(o.demo, o.pedidos);

    QElapsedTimer relogio;
    relogio.start();
    FirebirdServer servidor;
    const QString banco = servidor.databaseAt(o.demo + QStringLiteral("/bdados/demo.fdb"));
    std::printf("servidor Firebird privado em %s iniciado em %.2f s\n", qPrintable(servidor.address()), relogio.elapsed() / 1e3);

    Connection conexao;
    conexao.settings().params = FirebirdServer::connectionParams(banco);
    Query faixa(&conexao);
    faixa.setSql(QStringLiteral("select min(ID_PE), max(ID_PE) from E_PEDIDOS where TRACKING_NUMBER_PE starting with 'DM'"));
    faixa.open();
    const int primeiro = faixa.value(0).toInt();
    const int pedidos = faixa.value(1).toInt() - primeiro + 1;
    conexao.close();
    if (pedidos < o.estacoes)
        falhar(QStringLiteral("a demo tem poucos pedidos gerados (--pedidos)"));
    if (o.viagens) {
        QTemporaryDir pasta;
        escreverParametros(o.demo, banco, pasta.path());
        return contarViagens(pasta.path(), servidor.port(), servidor.pid(), primeiro, pedidos);
    }

    std::printf("máquina: %d núcleos; %d pedidos gerados; %d estações (processos); %.0f s por fase; diário %s\n",
                QThread::idealThreadCount(), pedidos, o.estacoes, o.segundos,
                o.semDiario ? "desligado" : "ligado (todas as estações no mesmo disco)");
    const Medicoes ritmada = rodarFase(o, banco, primeiro, pedidos, 2);
    std::printf("fase 1, cada estação a 2 leituras por segundo:\n");
    relatar("pesquisa", ritmada.pesquisas);
    relatar("leitura", ritmada.leituras);
    relatar("leitura sem conclusão", ritmada.leiturasSemConclusao);
    relatar("leitura que conclui", ritmada.conclusoesMs);
    std::printf("  conclusões: %ld (%.1f/s)\n", ritmada.conclusoes, ritmada.conclusoes / o.segundos);
    const Medicoes livre = rodarFase(o, banco, primeiro, pedidos, 0);
    std::printf("fase 2, cada estação sem pausa:\n");
    relatar("pesquisa", livre.pesquisas);
    relatar("leitura", livre.leituras);
    relatar("leitura sem conclusão", livre.leiturasSemConclusao);
    relatar("leitura que conclui", livre.conclusoesMs);
    std::printf("  conclusões: %ld (%.1f/s com %d núcleos)\n", livre.conclusoes, livre.conclusoes / o.segundos,
                QThread::idealThreadCount());
    const auto p = [](const std::vector<double>& ms, double q) { return ms.empty() ? 0.0 : percentil(ms, q); };
    imprimirResultado({{"nucleos", QThread::idealThreadCount()},
                       {"estacoes", o.estacoes},
                       {"ritmada_pesquisa_p50_ms", p(ritmada.pesquisas, 0.5)},
                       {"ritmada_pesquisa_p99_ms", p(ritmada.pesquisas, 0.99)},
                       {"ritmada_leitura_p50_ms", p(ritmada.leituras, 0.5)},
                       {"ritmada_leitura_p99_ms", p(ritmada.leituras, 0.99)},
                       {"ritmada_leitura_max_ms", p(ritmada.leituras, 1.0)},
                       {"ritmada_leitura_sem_conclusao_p50_ms", p(ritmada.leiturasSemConclusao, 0.5)},
                       {"ritmada_leitura_sem_conclusao_p99_ms", p(ritmada.leiturasSemConclusao, 0.99)},
                       {"ritmada_leitura_sem_conclusao_max_ms", p(ritmada.leiturasSemConclusao, 1.0)},
                       {"ritmada_conclusao_p50_ms", p(ritmada.conclusoesMs, 0.5)},
                       {"ritmada_conclusao_p99_ms", p(ritmada.conclusoesMs, 0.99)},
                       {"livre_conclusoes_por_s", livre.conclusoes / o.segundos}});
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (!app.arguments().contains(QStringLiteral("--estacao")))
        return executarBench(ArgumentosBench(app.arguments(), kUso,
                                             {{"--estacoes", "--segundos", "--pedidos", "--demo"}, {"--sem-diario", "--viagens"}}));
    const ArgumentosBench args(app.arguments(), kUsoEstacao,
                               {{"--estacao", "--estacoes", "--primeiro", "--pedidos", "--segundos", "--ritmo",
                                 "--resultado"},
                                {"--com-diario", "--sem-diario"}});
    ParametrosEstacao p;
    p.indice = args.inteiro("--estacao", 0);
    p.estacoes = args.inteiro("--estacoes", 1);
    p.primeiro = args.inteiro("--primeiro", 0);
    p.pedidos = args.inteiro("--pedidos", 0);
    p.segundos = args.real("--segundos", 0);
    p.leiturasPorSegundo = args.real("--ritmo", 0);
    p.resultado = args.valor("--resultado");
    p.diario = !args.marca("--sem-diario");
    return executarEstacao(p);
}
