#include "Viagens.h"

#include "check/GravacaoDiario.h"
#include "platform/db/FbCallCounts.h"
#include "support/EstacaoSemSom.h"
#include "support/LinhaComandoBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <arpa/inet.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr int kPedidosMedidos = 20;

struct Segmentos
{
    long ida = 0, volta = 0;
};

// Write calls a process has made to files: the server's pages (synchronous when the database has forced writes), the
// station's journal entries (each followed by an fdatasync) and labels. Both talk over TCP with send(), which this
// count leaves out.
long escritasDe(qint64 pid)
{
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : io.readAll().split('\n'))
        if (linha.startsWith("syscw: "))
            return linha.mid(7).toLong();
    return -1;
}

// Data segments sent to and received from the server on every TCP connection of this process to `porta`. Requests
// and answers of the Firebird protocol are small, so each one is one segment over loopback.
Segmentos segmentosCom(int porta)
{
    Segmentos s;
    for (const QString& nome : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        const int fd = nome.toInt();
        sockaddr_in par{};
        socklen_t tamanho = sizeof par;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&par), &tamanho) != 0 || par.sin_family != AF_INET
            || ntohs(par.sin_port) != porta)
            continue;
        tcp_info info{};
        socklen_t tamanhoInfo = sizeof info;
        if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &tamanhoInfo) == 0) {
            s.ida += info.tcpi_data_segs_out;
            s.volta += info.tcpi_data_segs_in;
        }
    }
    return s;
}

struct Custo
{
    Segmentos rede;
    long escritas = 0;         // the server's
    long escritasEstacao = 0;  // this process's
    long descargas = 0;        // the journal's flushes
    FbCallCounts chamadas;
};

template <typename Acao>
Custo medir(int porta, qint64 servidor, Acao&& acao)
{
    const Segmentos antes = segmentosCom(porta);
    const long escritasAntes = escritasDe(servidor);
    const long escritasEstacaoAntes = escritasDe(QCoreApplication::applicationPid());
    const auto descargasAntes = GravacaoDiario::descargas();
    const FbCallCounts chamadasAntes = fbCallCounts();
    acao();
    const Segmentos depois = segmentosCom(porta);
    const FbCallCounts& c = fbCallCounts();
    const FbCallCounts& a = chamadasAntes;
    return {{depois.ida - antes.ida, depois.volta - antes.volta},
            escritasDe(servidor) - escritasAntes,
            escritasDe(QCoreApplication::applicationPid()) - escritasEstacaoAntes,
            long(GravacaoDiario::descargas() - descargasAntes),
            {c.statements - a.statements, c.start - a.start, c.prepare - a.prepare, c.execute - a.execute,
             c.open - a.open, c.fetch - a.fetch, c.close - a.close, c.commit - a.commit, c.rollback - a.rollback,
             c.blobOpen - a.blobOpen, c.blobSegment - a.blobSegment, c.blobClose - a.blobClose}};
}

void relatar(const char* nome, const Custo& c, double escritas)
{
    const FbCallCounts& k = c.chamadas;
    std::printf("  %-10s idas=%-3ld voltas=%-3ld escritas: servidor=%-5.1f estação=%-2ld descargas=%-2ld | instruções=%ld "
                "start=%ld prepare=%ld execute=%ld open=%ld fetch=%ld close=%ld commit=%ld rollback=%ld blob: open=%ld "
                "segment=%ld close=%ld\n",
                nome, c.rede.ida, c.rede.volta, escritas, c.escritasEstacao, c.descargas, k.statements, k.start,
                k.prepare, k.execute, k.open, k.fetch, k.close, k.commit, k.rollback, k.blobOpen, k.blobSegment, k.blobClose);
}

} // namespace

int contarViagens(const QString& pasta, int porta, qint64 servidor, int primeiro, int pedidos)
{
    qputenv("VARNEK_DIR", QFile::encodeName(pasta));
    EstacaoSemSom estacao;
    TelaConferencia& tela = estacao.tela;
    std::mt19937 sorteio(std::random_device{}());
    std::uniform_int_distribution<int> qual(primeiro, primeiro + pedidos - 1);

    // One order still unchecked (earlier runs checked some): its lookup, first box and completing box.
    const auto conferir = [&](Custo (&custos)[3]) {
        for (int tentativa = 0; tentativa < 1000; ++tentativa) {
            const int n = qual(sorteio);
            tela.campos.edtRastNfe = QStringLiteral("DM%1BR").arg(n, 9, 10, QLatin1Char('0'));
            custos[0] = medir(porta, servidor, [&] { tela.PesquisarPedido(); });
            if (tela.aguardandoPedido())
                continue;
            // The completing scan counts with its label's way out (the printing thread) and its outcome journalled.
            for (int i = 0; i < 2; ++i) {
                tela.campos.edtCxUnit = QString::number(5000000000LL + 2LL * n + i);
                custos[1 + i] = medir(porta, servidor, [&] {
                    tela.ConferirCaixaUnitaria();
                    tela.AguardarImpressoes();
                });
            }
            if (tela.banner().texto == QLatin1String("Pedido conferido com sucesso"))
                return;
            std::fprintf(stderr, "bench_estacoes_servidor: pedido %d: %s\n", n, qPrintable(tela.banner().texto));
            std::exit(1);
        }
        std::fprintf(stderr, "bench_estacoes_servidor: nenhum pedido a conferir em 1000 sorteios\n");
        std::exit(1);
    };
    Custo custos[3];
    conferir(custos);   // statements prepared, pages read
    // The server writes some pages in the background, after the step that changed them: its writes are counted as
    // a mean over many orders. Round trips and calls are the same for every order.
    double escritas[3] = {};
    for (int pedido = 0; pedido < kPedidosMedidos; ++pedido) {
        conferir(custos);
        for (int i = 0; i < 3; ++i)
            escritas[i] += double(custos[i].escritas) / kPedidosMedidos;
    }
    std::printf("idas e voltas ao servidor (segmentos TCP com dados) e chamadas ao cliente Firebird, do último de %d "
                "pedidos; escritas do servidor, média dos %d:\n", kPedidosMedidos, kPedidosMedidos);
    relatar("pesquisa", custos[0], escritas[0]);
    relatar("leitura", custos[1], escritas[1]);
    relatar("conclusão", custos[2], escritas[2]);
    imprimirResultado({{"pesquisa_idas", double(custos[0].rede.ida)},
                       {"leitura_idas", double(custos[1].rede.ida)},
                       {"conclusao_idas", double(custos[2].rede.ida)},
                       {"pesquisa_escritas_servidor", escritas[0]},
                       {"leitura_escritas_servidor", escritas[1]},
                       {"conclusao_escritas_servidor", escritas[2]},
                       {"pesquisa_escritas_estacao", double(custos[0].escritasEstacao)},
                       {"leitura_escritas_estacao", double(custos[1].escritasEstacao)},
                       {"conclusao_escritas_estacao", double(custos[2].escritasEstacao)},
                       {"pesquisa_descargas", double(custos[0].descargas)},
                       {"leitura_descargas", double(custos[1].descargas)},
                       {"conclusao_descargas", double(custos[2].descargas)},
                       {"pesquisa_instrucoes", double(custos[0].chamadas.statements)},
                       {"leitura_instrucoes", double(custos[1].chamadas.statements)},
                       {"conclusao_instrucoes", double(custos[2].chamadas.statements)}});
    return 0;
}
