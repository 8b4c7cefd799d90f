// A shift with faults, on a private Firebird server: station processes (`varnek --replay -`, one installation folder
// each) check the demo's generated orders while faults are injected at random moments:
// - a station killed (SIGKILL) and started again with --retomar, its script going on from the last order its journal
//   names;
// - the server killed and started again;
// - a station's label port failing for a while (its FIFO replaced by a folder);
// - a station's journal folder full for a while (a small tmpfs filled, then freed; only as root, in a mount namespace
//   of the benchmark's own).
// At the end the invariants are checked from the database, the labels that reached the ports and the journals: every
// order unchecked, or stamped once with one shipment row and one label (none when the station said the label was not
// printed or may not have gone out); no label twice; no box counted twice in one check of an order; every journal
// entry on a line of its own, and one cut by a crash marked so.
// Usage: bench_turno_soak [--estacoes 4] [--pedidos 2000] [--falhas-a-cada 2] [--segundos-de-falhas 60] [--semente N]
//        [--manter-pasta]
// Faults stop after --segundos-de-falhas; the stations then finish their scripts.
// Not a test: run it by hand; it prints the counts and the wall time.
#include "check/DiarioConferencia.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/FirebirdServer.h"
#include "support/LinhaComandoBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <random>
#include <csignal>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char* kUso =
    "uso: bench_turno_soak [--estacoes 4] [--pedidos 2000] [--falhas-a-cada 2] [--segundos-de-falhas 60] [--semente N]\n"
    "                        [--falhas estacao,servidor,porta,disco] [--manter-pasta]\n"
    "  --estacoes N            processos de estação no servidor privado\n"
    "  --pedidos N             pedidos da demo, repartidos entre as estações\n"
    "  --falhas-a-cada S       segundos médios entre duas falhas injetadas\n"
    "  --segundos-de-falhas S  por quanto tempo há falhas; depois as estações terminam seus roteiros\n"
    "  --semente N             repete um sorteio de falhas\n"
    "  --falhas LISTA          só estas falhas (todas, se omitida); cada uma é escrita com a hora em que ocorreu\n"
    "  --manter-pasta          deixa as pastas das estações (diários, banners, etiquetas) para exame\n";

[[noreturn]] void falhar(const QString& motivo)
{
    std::fprintf(stderr, "bench_turno_soak: %s\n", qPrintable(motivo));
    std::exit(1);
}

void escrever(const QString& caminho, const QByteArray& texto)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto) != texto.size())
        falhar(caminho + QStringLiteral(": ") + f.errorString());
}

QString rastreio(int n) { return QStringLiteral("DM%1BR").arg(n, 9, 10, QLatin1Char('0')); }

struct Estacao
{
    QString pasta, porta, diarios, estado;
    QList<int> pedidos;   // its share of the orders, in order
    std::unique_ptr<QProcess> processo;
    int fifo = -1;        // the label port, held open for reading and writing: labels stay to be counted
    QByteArray etiquetas;
    bool portaFalhando = false, discoCheio = false, terminada = false;
    int reinicios = 0;    // starts again after one that could not reach the database

    void drenar()
    {
        char bloco[65536];
        ssize_t n;
        while (fifo >= 0 && (n = ::read(fifo, bloco, sizeof bloco)) > 0)
            etiquetas.append(bloco, n);
    }

    // Where its script goes on after a restart: the last order its journals name.
    int retomarDe() const
    {
        int indice = 0;
        const DiarioConferencia d = diario();
        for (const QDate& dia : d.dias())
            for (const DiarioConferencia::Entrada& e : DiarioConferencia::lerDia(d.arquivo(dia), d.arquivoReserva(dia)))
                if (e.evento == QLatin1String(DiarioConferencia::Pedido))
                    for (int i = indice; i < pedidos.size(); ++i)
                        if (rastreio(pedidos[i]) == e.leitura) {
                            indice = i;
                            break;
                        }
        return indice;
    }

    // Its journals as its replay writes them: in its journal folder, or in the reserve while that was full.
    DiarioConferencia diario() const
    {
        return DiarioConferencia(diarios, DiarioConferencia::estacaoPadrao() + QStringLiteral("-replay"),
                                 DiarioConferencia::pastaReserva(estado, pasta));
    }

    void iniciar(bool retomar)
    {
        processo = std::make_unique<QProcess>();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("VARNEK_DIR"), pasta);
        ambiente.insert(QStringLiteral("XDG_STATE_HOME"), estado);
        processo->setProcessEnvironment(ambiente);
        processo->setStandardOutputFile(pasta + QStringLiteral("/banners.txt"), QIODevice::Append);
        processo->setStandardErrorFile(pasta + QStringLiteral("/erros.txt"), QIODevice::Append);
        processo->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });   // they end with the benchmark
        QStringList args{QStringLiteral("--replay"), QStringLiteral("-")};
        if (retomar)
            args << QStringLiteral("--retomar");
        // Each order from a clean screen: F2 gives up whatever a fault left half-done. The script is a file, read
        // by the station at its own pace.
        QByteArray roteiro;
        for (int i = retomar ? retomarDe() : 0; i < pedidos.size(); ++i) {
            const int n = pedidos[i];
            roteiro += "F2\n" + rastreio(n).toLatin1() + '\n' + QByteArray::number(5000000000LL + 2LL * n) + '\n'
                       + QByteArray::number(5000000001LL + 2LL * n) + '\n';
        }
        escrever(pasta + QStringLiteral("/roteiro.txt"), roteiro);
        processo->setStandardInputFile(pasta + QStringLiteral("/roteiro.txt"));
        processo->start(QStringLiteral(VARNEK_PROGRAMA), args);
        if (!processo->waitForStarted(30000))
            falhar(QStringLiteral("a estação em %1 não iniciou").arg(pasta));
    }
};

// Two names swap their files at once.
void trocar(const QByteArray& a, const QByteArray& b)
{
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) != 0)
        falhar(QStringLiteral("não foi possível trocar %1 e %2: %3")
                   .arg(QFile::decodeName(a), QFile::decodeName(b), QString::fromLocal8Bit(std::strerror(errno))));
}

void encherDisco(const QString& pasta)
{
    const int fd = ::open(QFile::encodeName(pasta + QStringLiteral("/enche")).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const QByteArray bloco(65536, 'x');
    while (fd >= 0 && ::write(fd, bloco.constData(), size_t(bloco.size())) > 0) {
    }
    if (fd >= 0)
        ::close(fd);
}

struct Contagem
{
    int pedidos = 0, conferidos = 0, naoConferidos = 0, etiquetaFalhaAvisada = 0;
    int violacoes = 0;
    QStringList exemplos;

    void violou(const QString& oque)
    {
        ++violacoes;
        if (exemplos.size() < 10)
            exemplos << oque;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const ArgumentosBench opcoes(app.arguments(), kUso,
                                 {{"--estacoes", "--pedidos", "--falhas-a-cada", "--segundos-de-falhas", "--semente", "--falhas"},
                                  {"--manter-pasta"}});
    const QStringList args = app.arguments();
    const bool comNamespace = qEnvironmentVariableIsSet("VARNEK_SOAK_NS");
    if (!comNamespace && ::geteuid() == 0) {
        // The journal folders' tmpfs mounts stay in a mount namespace of this run's own.
        qputenv("VARNEK_SOAK_NS", "1");
        QStringList novos{QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                          QCoreApplication::applicationFilePath()};
        novos += args.mid(1);
        return QProcess::execute(QStringLiteral("unshare"), novos);
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);   // the run inside the namespace ends with the one that started it
    const int nEstacoes = opcoes.inteiro("--estacoes", 4);
    const double segundosDeFalhas = opcoes.real("--segundos-de-falhas", 60);
    const int nPedidos = opcoes.inteiro("--pedidos", 2000);
    const double intervalo = opcoes.real("--falhas-a-cada", 2);
    const unsigned semente = opcoes.valor("--semente", QString::number(std::random_device{}())).toUInt();
    // The kinds of fault in the order they are drawn; the journal folder can only fill up inside the namespace.
    const QStringList tiposConhecidos{QStringLiteral("estacao"), QStringLiteral("servidor"), QStringLiteral("porta"),
                                      QStringLiteral("disco")};
    QList<int> tipos;
    for (const QString& nome : opcoes.valor("--falhas", tiposConhecidos.join(u',')).split(u',', Qt::SkipEmptyParts)) {
        const int tipo = int(tiposConhecidos.indexOf(nome.trimmed()));
        if (tipo < 0)
            falhar(QStringLiteral("falha desconhecida: %1 (conhecidas: %2)").arg(nome, tiposConhecidos.join(u',')));
        if (tipo < 3 || comNamespace)
            tipos << tipo;
    }
    if (tipos.isEmpty())
        falhar(QStringLiteral("nenhuma das falhas pedidas pode ser injetada aqui"));
    std::mt19937 sorteio(semente);

    QElapsedTimer relogio;
    relogio.start();
    QTemporaryDir temporaria;
    temporaria.setAutoRemove(!opcoes.marca("--manter-pasta"));
    const QString demo = temporaria.filePath(QStringLiteral("demo"));
    if (QProcess::execute(QStringLiteral(VARNEK_PROGRAMA),
                          {QStringLiteral("--criar-demo"), demo, QStringLiteral("--pedidos"), QString::number(nPedidos),
                           QStringLiteral("--quiet")})
        != 0)
        falhar(QStringLiteral("a demo não foi criada"));
    FirebirdServer servidor;
    const QString banco = servidor.databaseAt(demo + QStringLiteral("/bdados/demo.fdb"));
    Connection conexao;
    conexao.settings().params = FirebirdServer::connectionParams(banco);
    Query faixa(&conexao);
    faixa.setSql(QStringLiteral("select min(ID_PE), max(ID_PE) from E_PEDIDOS where TRACKING_NUMBER_PE starting with 'DM'"));
    faixa.open();
    const int primeiro = faixa.value(0).toInt(), ultimo = faixa.value(1).toInt();
    conexao.close();
    std::printf("semente %u; %d pedidos, %d estações, uma falha a cada ~%.1f s; disco cheio %s\n", semente,
                ultimo - primeiro + 1, nEstacoes, intervalo, comNamespace ? "sim (tmpfs)" : "não (só como root)");

    std::vector<Estacao> estacoes(static_cast<size_t>(nEstacoes));
    for (int i = 0; i < nEstacoes; ++i) {
        Estacao& e = estacoes[size_t(i)];
        e.pasta = temporaria.filePath(QStringLiteral("estacao%1").arg(i));
        e.diarios = e.pasta + QStringLiteral("/Conferencia");
        e.estado = e.pasta + QStringLiteral("/estado");
        e.porta = e.pasta + QStringLiteral("/etiqueta.fifo");
        QDir().mkpath(e.diarios);
        if (comNamespace
            && ::mount("tmpfs", QFile::encodeName(e.diarios).constData(), "tmpfs", 0, "size=4m") != 0)
            falhar(QStringLiteral("tmpfs em %1: %2").arg(e.diarios, QString::fromLocal8Bit(std::strerror(errno))));
        escrever(e.pasta + QStringLiteral("/Parametros.ini"),
                 QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\nCHAVE=1\n[Paths]\nDB=%1\n"
                                "[ETIQUETAS]\nPORTA_IMPRESSAO=%2\n")
                     .arg(banco, e.porta)
                     .toUtf8());
        if (::mkfifo(QFile::encodeName(e.porta).constData(), 0600) != 0)
            falhar(QStringLiteral("mkfifo %1").arg(e.porta));
        e.fifo = ::open(QFile::encodeName(e.porta).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        for (int n = primeiro + i; n <= ultimo; n += nEstacoes)
            e.pedidos << n;
        e.iniciar(false);
    }

    // Faults until every station has gone through its script; each lasting fault is undone at its time.
    QHash<QString, int> falhas;
    struct Desfazer
    {
        qint64 quando;
        std::function<void()> acao;
    };
    std::vector<Desfazer> pendentes;
    std::uniform_real_distribution<double> espera(0.5 * intervalo, 1.5 * intervalo);
    qint64 proximaFalha = relogio.elapsed() + qint64(espera(sorteio) * 1000);
    for (;;) {
        bool todas = true;
        for (Estacao& e : estacoes) {
            e.drenar();
            if (!e.terminada && e.processo->state() == QProcess::NotRunning) {
                // One that could not start (the server was down just then) is started again, as its operator would.
                const bool naoIniciou = e.processo->exitStatus() == QProcess::NormalExit && e.processo->exitCode() == 1;
                if (naoIniciou && e.reinicios < 100) {
                    ++e.reinicios;
                    QThread::msleep(200);
                    e.iniciar(true);
                } else {
                    e.terminada = true;
                }
            }
            todas = todas && e.terminada;
        }
        if (todas)
            break;
        const qint64 agora = relogio.elapsed();
        for (auto it = pendentes.begin(); it != pendentes.end();)
            if (it->quando <= agora) {
                it->acao();
                it = pendentes.erase(it);
            } else {
                ++it;
            }
        if (agora >= proximaFalha && agora < qint64(segundosDeFalhas * 1000)) {
            proximaFalha = agora + qint64(espera(sorteio) * 1000);
            Estacao& e = estacoes[std::uniform_int_distribution<size_t>(0, estacoes.size() - 1)(sorteio)];
            const int tipo = tipos[std::uniform_int_distribution<qsizetype>(0, tipos.size() - 1)(sorteio)];
            // The moment, to be matched with the journals' times when a fault needs explaining.
            std::printf("%s falha %s na estação %d\n", qPrintable(QTime::currentTime().toString(u"HH:mm:ss.zzz")),
                        qPrintable(tiposConhecidos[tipo]), int(&e - estacoes.data()));
            if (tipo == 0 && !e.terminada) {
                e.processo->kill();
                e.processo->waitForFinished(15000);
                e.iniciar(true);
                ++falhas[QStringLiteral("estação morta (SIGKILL) e retomada")];
            } else if (tipo == 1) {
                servidor.killAndRestart();
                ++falhas[QStringLiteral("servidor morto e reiniciado")];
            } else if (tipo == 2 && !e.portaFalhando) {
                e.portaFalhando = true;
                // A folder takes the port's place in one step, and gives it back the same way: with a moment
                // without any port there, the station would print to a new file of that name, lost at the restore.
                const QByteArray porta = QFile::encodeName(e.porta);
                const QByteArray pasta = porta + ".falha";
                ::mkdir(pasta.constData(), 0700);
                trocar(pasta, porta);
                pendentes.push_back({agora + 1500, [&e, porta, pasta] {
                                         trocar(pasta, porta);
                                         ::rmdir(pasta.constData());
                                         e.portaFalhando = false;
                                     }});
                ++falhas[QStringLiteral("porta de etiqueta falhando")];
            } else if (tipo == 3 && !e.discoCheio) {
                e.discoCheio = true;
                encherDisco(e.diarios);
                pendentes.push_back({agora + 1500, [&e] {
                                         QFile::remove(e.diarios + QStringLiteral("/enche"));
                                         e.discoCheio = false;
                                     }});
                ++falhas[QStringLiteral("pasta do diário cheia")];
            }
        }
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    for (const Desfazer& d : pendentes)
        d.acao();
    for (Estacao& e : estacoes)
        e.drenar();
    const double segundos = relogio.elapsed() / 1000.0;

    // Labels that reached the ports, by tracking number.
    QHash<QString, int> etiquetas;
    for (const Estacao& e : estacoes)
        for (const QByteArray& linha : e.etiquetas.split('\n'))
            if (linha.startsWith("^XA^FD"))
                ++etiquetas[QString::fromLatin1(linha.mid(6, 13))];

    // The journals: readable line by line; failed labels; boxes counted in each check of an order.
    Contagem c;
    QSet<QString> etiquetaFalhou;
    std::vector<int> falhasNoDiario(estacoes.size());
    int linhas = 0, entradas = 0, cortadas = 0;
    for (size_t i = 0; i < estacoes.size(); ++i) {
        const Estacao& e = estacoes[i];
        // An order's boxes may go on in the reserve journal: counted across a day's two files.
        QSet<QString> caixasDoPedido;
        const DiarioConferencia diario = e.diario();
        for (const QDate& dia : diario.dias()) {
            for (const QString& arquivo : {diario.arquivo(dia), diario.arquivoReserva(dia)}) {
                const QString nome = arquivo.mid(e.pasta.size() + 1);
                QFile f(arquivo);
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                // Every entry on a line of its own; one cut by a crash is followed by the writer's mark ("#") and
                // not read.
                const QList<QByteArray> texto = f.readAll().split('\n');
                for (qsizetype k = 0; k < texto.size(); ++k) {
                    const QByteArray& linha = texto[k];
                    if (linha.indexOf("# 20", 1) >= 0)
                        c.violou(QStringLiteral("entrada colada a outra em %1: %2").arg(nome, QString::fromUtf8(linha.left(120))));
                    if (!linha.startsWith("# "))
                        continue;
                    if (k + 1 < texto.size() && texto[k + 1] == "#")
                        ++cortadas;
                    else if (linha.count('\t') != 4)
                        c.violou(QStringLiteral("linha quebrada em %1: %2").arg(nome, QString::fromUtf8(linha.left(80))));
                    else
                        ++linhas;
                }
                entradas += int(DiarioConferencia::ler(arquivo).size());
            }
            for (const DiarioConferencia::Entrada& d : DiarioConferencia::lerDia(diario.arquivo(dia), diario.arquivoReserva(dia))) {
                if (d.evento == QLatin1String(DiarioConferencia::Pedido)) {
                    caixasDoPedido.clear();
                } else if (d.evento == QLatin1String(DiarioConferencia::Caixa) && d.resultado == QLatin1String("OK")) {
                    if (caixasDoPedido.contains(d.leitura))
                        c.violou(QStringLiteral("caixa %1 contada duas vezes no pedido %2").arg(d.leitura, d.pedido));
                    caixasDoPedido.insert(d.leitura);
                }
                if (d.evento == QLatin1String(DiarioConferencia::Impressao) && d.resultado == QLatin1String("ETIQUETA")
                    && !d.mensagem.isEmpty() && !etiquetaFalhou.contains(d.pedido)) {
                    etiquetaFalhou.insert(d.pedido);
                    ++falhasNoDiario[i];
                }
            }
        }
    }
    // An entry whose scan line the crash took is not read either.
    if (entradas > linhas || entradas < linhas - cortadas)
        c.violou(QStringLiteral("%1 linhas de evento inteiras, %2 lidas").arg(linhas).arg(entradas));

    // The database against the labels.
    conexao.settings().params = FirebirdServer::connectionParams(banco);
    Query pedidos(&conexao);
    pedidos.setSql(QStringLiteral(
        "select P.NUM_PV, E.TRACKING_NUMBER_PE, P.DTCONFITENS_PV, "
        "(select count(*) from NOTASAI_EMBARQUE M where M.FILIAL_EM = 1 and M.DOCTO_EM = P.NUM_PV and M.SERIE_EM = '2') "
        "from PEDVENDA P join E_PEDIDOS E on E.NUM_PEDVENDA_PE = P.NUM_PV where E.TRACKING_NUMBER_PE starting with 'DM'"));
    pedidos.open();
    // A label that failed while the journal folder was full is told on the banner only ("the journal cannot be
    // written": the station says so and goes on); the banner does not name the order, so such orders are counted
    // per station against its failure banners the journal does not have.
    std::vector<QStringList> semAvisoNoDiario(estacoes.size());
    for (pedidos.first(); !pedidos.eof(); pedidos.next()) {
        ++c.pedidos;
        const QString pv = pedidos.value(0).toString(), rast = pedidos.value(1).toString();
        const int embarques = pedidos.value(3).toInt(), impressas = etiquetas.value(rast);
        if (impressas > 1)
            c.violou(QStringLiteral("pedido %1: %2 etiquetas").arg(pv).arg(impressas));
        if (pedidos.value(2).isNull()) {
            ++c.naoConferidos;
            if (embarques != 0 || impressas != 0)
                c.violou(QStringLiteral("pedido %1 não conferido com %2 embarques e %3 etiquetas").arg(pv).arg(embarques).arg(impressas));
            continue;
        }
        ++c.conferidos;
        if (embarques != 1)
            c.violou(QStringLiteral("pedido %1 conferido com %2 embarques").arg(pv).arg(embarques));
        if (impressas == 0 && etiquetaFalhou.contains(pv))
            ++c.etiquetaFalhaAvisada;
        else if (impressas == 0)
            semAvisoNoDiario[size_t((rast.mid(2, 9).toInt() - primeiro) % nEstacoes)] << pv;
    }
    for (size_t i = 0; i < estacoes.size(); ++i) {
        QFile banners(estacoes[i].pasta + QStringLiteral("/banners.txt"));
        banners.open(QIODevice::ReadOnly);
        const QByteArray texto = banners.readAll();
        const int avisos = int(texto.count("etiqueta NÃO foi impressa") + texto.count("a etiqueta e o documento NÃO foram")
                               + texto.count("enviava a etiqueta, que pode não ter saído"));
        const int foraDoDiario = avisos - falhasNoDiario[i];
        c.etiquetaFalhaAvisada += std::min<int>(foraDoDiario, int(semAvisoNoDiario[i].size()));
        for (qsizetype k = std::max(0, foraDoDiario); k < semAvisoNoDiario[i].size(); ++k)
            c.violou(QStringLiteral("pedido %1 conferido sem etiqueta e sem aviso").arg(semAvisoNoDiario[i][k]));
    }

    int totalFalhas = 0;
    std::printf("falhas injetadas:\n");
    for (auto it = falhas.cbegin(); it != falhas.cend(); ++it) {
        std::printf("  %-40s %d\n", qPrintable(it.key()), it.value());
        totalFalhas += it.value();
    }
    std::printf("  %-40s %d\n", "total", totalFalhas);
    int reinicios = 0;
    for (const Estacao& e : estacoes)
        reinicios += e.reinicios;
    std::printf("estações iniciadas de novo por não alcançarem o banco ao iniciar: %d\n", reinicios);
    std::printf("pedidos: %d; conferidos: %d; não conferidos: %d; etiqueta não impressa e avisada: %d\n", c.pedidos,
                c.conferidos, c.naoConferidos, c.etiquetaFalhaAvisada);
    std::printf("diários: %d entradas lidas de %d linhas de evento inteiras; %d entradas cortadas e marcadas\n", entradas,
                linhas, cortadas);
    std::printf("invariantes: %s (%d violações)\n", c.violacoes == 0 ? "mantidas" : "VIOLADAS", c.violacoes);
    for (const QString& exemplo : c.exemplos)
        std::printf("  %s\n", qPrintable(exemplo));
    std::printf("tempo: %.1f s\n", segundos);
    imprimirResultado({{"falhas", totalFalhas}, {"pedidos", c.pedidos}, {"conferidos", c.conferidos},
                       {"violacoes", c.violacoes}, {"segundos", segundos}});
    for (const Estacao& e : estacoes) {
        // The journals' tmpfs goes with this run: a kept folder gets a copy of them.
        if (!temporaria.autoRemove())
            QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), e.diarios, e.pasta + QStringLiteral("/diarios")});
        if (comNamespace)
            ::umount2(QFile::encodeName(e.diarios).constData(), MNT_DETACH);   // so the temporary folder can go
    }
    if (!temporaria.autoRemove())
        std::printf("pastas mantidas em %s\n", qPrintable(temporaria.path()));
    return c.violacoes == 0 ? 0 : 1;
}
