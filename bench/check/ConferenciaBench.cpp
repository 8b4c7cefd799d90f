// Times the order lookup and the unit-box scan on a demo installation with many orders, as the station runs them
// (embedded database, no tones). Usage: bench_conferencia FOLDER [ROUNDS]; FOLDER comes from
// `varnek --criar-demo FOLDER --pedidos 1000000`. Prints p50/p90/p99 in milliseconds. The unit-box scan is timed
// with the scan journal (append and fsync in FOLDER/Conferencia) and again without it, and its flushes counted;
// a bare append and fdatasync of a box's entry in the same folder, after each box without the journal, shows what
// the disk itself costs.
#include "check/DiarioConferencia.h"
#include "check/GravacaoDiario.h"
#include "check/TelaConferencia.h"
#include "platform/db/Query.h"
#include "platform/sound/RecordingTones.h"
#include "platform/ui/MessageBoxes.h"
#include "startup/Sistema.h"
#include "support/EstacaoSemSom.h"
#include "support/LinhaComandoBench.h"
#include "support/Medidas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>
#include <random>
#include <vector>

namespace {

void relatar(const char* nome, const std::vector<double>& ms)
{
    std::printf("%-44s n=%-6zu p50=%8.3f ms  p90=%8.3f ms  p99=%8.3f ms\n", nome, ms.size(), percentil(ms, 0.5),
                percentil(ms, 0.9), percentil(ms, 0.99));
}

template <typename F> double medir(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const char* uso = "uso: bench_conferencia PASTA_DEMO [RODADAS]\n"
                      "  PASTA_DEMO  de varnek --criar-demo PASTA_DEMO --pedidos 1000000\n"
                      "  RODADAS     pedidos sorteados (2000)\n";
    const ArgumentosBench args(app.arguments(), uso, {{}, {}, 2});
    if (args.posicionais().isEmpty()) {
        std::fprintf(stderr, "%s", uso);
        return 2;
    }
    qputenv("VARNEK_DIR", QFile::encodeName(args.posicionais()[0]));
    bool ok = true;
    const int rodadas = args.posicionais().size() > 1 ? args.posicionais()[1].toInt(&ok) : 2000;
    if (!ok || rodadas < 1) {
        std::fprintf(stderr, "RODADAS deve ser um número positivo\n%s", uso);
        return 2;
    }

    EstacaoSemSom estacao;
    TSistema& sistema = estacao.sistema;
    TelaConferencia& tela = estacao.tela;

    Query total(sistema.Conexao);
    total.setSql(QStringLiteral("select max(ID_PE) from E_PEDIDOS where TRACKING_NUMBER_PE starting with 'DM'"));
    total.open();
    const int pedidos = total.value(0).toInt();
    if (pedidos < 10) {
        std::fprintf(stderr, "a demo não tem pedidos gerados (--pedidos N)\n");
        return 1;
    }
    std::printf("pedidos gerados: %d\n", pedidos);
    std::mt19937 sorteio(42);
    std::uniform_int_distribution<int> qual(1, pedidos);

    std::vector<double> rastreio, chave, caixa, naoEncontrado;
    std::uint64_t descargasCaixa = 0;
    for (int r = 0; r < rodadas; ++r) {
        const int n = qual(sorteio);
        tela.campos.edtRastNfe = QStringLiteral("DM%1BR").arg(n, 9, 10, QLatin1Char('0'));
        rastreio.push_back(medir([&] { tela.PesquisarPedido(); }));
        if (tela.aguardandoPedido())
            continue; // checked by an earlier round
        tela.campos.edtCxUnit = QString::number(5000000000LL + 2LL * n);
        const std::uint64_t descargas = GravacaoDiario::descargas();
        caixa.push_back(medir([&] { tela.ConferirCaixaUnitaria(); }));
        descargasCaixa += GravacaoDiario::descargas() - descargas;
        tela.btnDesistirClick();

        tela.campos.edtRastNfe = QStringLiteral("3526121234567800019955002%1").arg(n, 19, 10, QLatin1Char('0'));
        chave.push_back(medir([&] { tela.PesquisarPedido(); }));
        tela.btnDesistirClick();

        tela.campos.edtRastNfe = QStringLiteral("XX%1XX").arg(n, 9, 10, QLatin1Char('0'));
        naoEncontrado.push_back(medir([&] { tela.PesquisarPedido(); }));
    }
    // The same scans with the journal off: the difference is the journal's append and fsync. After each, the disk
    // alone: a bare append and fdatasync of a box's entry in the same folder, between the same database work as the
    // station's (back to back, with the processor never idle, the disk answers faster than it ever does for a scan).
    tela.definirDiario(nullptr);
    QTemporaryFile rascunho(args.posicionais()[0] + QStringLiteral("/Conferencia/descarga-XXXXXX.txt"));
    if (!rascunho.open()) {
        std::fprintf(stderr, "não foi possível criar um arquivo em %s/Conferencia\n", qPrintable(args.posicionais()[0]));
        return 1;
    }
    const QByteArray entrada("# 2026-12-14 10:00:00.000\tCAIXA\t000101\tOK\tCódigo 5000000002 conferido com sucesso.\n"
                             "5000000002\n");
    std::vector<double> caixaSemDiario, descargaPura;
    for (int r = 0; r < rodadas; ++r) {
        const int n = qual(sorteio);
        tela.campos.edtRastNfe = QStringLiteral("DM%1BR").arg(n, 9, 10, QLatin1Char('0'));
        tela.PesquisarPedido();
        if (tela.aguardandoPedido())
            continue;
        tela.campos.edtCxUnit = QString::number(5000000000LL + 2LL * n);
        caixaSemDiario.push_back(medir([&] { tela.ConferirCaixaUnitaria(); }));
        descargaPura.push_back(medir([&] {
            if (::write(rascunho.handle(), entrada.constData(), size_t(entrada.size())) != entrada.size()
                || ::fdatasync(rascunho.handle()) != 0)
                std::perror("descarga");
        }));
        tela.btnDesistirClick();
    }

    relatar("pesquisa por rastreio (pedido aceito)", rastreio);
    relatar("pesquisa por chave NF-e (pedido aceito)", chave);
    relatar("pesquisa de código inexistente", naoEncontrado);
    relatar("leitura de uma caixa (sem tons, com diário)", caixa);
    relatar("leitura de uma caixa (sem tons, sem diário)", caixaSemDiario);
    relatar("só o disco: anexar uma entrada e fdatasync", descargaPura);
    const double descargasPorCaixa = caixa.empty() ? 0 : double(descargasCaixa) / double(caixa.size());
    std::printf("descargas do diário por caixa: %.2f\n", descargasPorCaixa);
    imprimirResultado({{"pesquisa_rastreio_p50_ms", percentil(rastreio, 0.5)},
                       {"pesquisa_chave_p50_ms", percentil(chave, 0.5)},
                       {"pesquisa_inexistente_p50_ms", percentil(naoEncontrado, 0.5)},
                       {"caixa_com_diario_p50_ms", percentil(caixa, 0.5)},
                       {"caixa_sem_diario_p50_ms", percentil(caixaSemDiario, 0.5)},
                       {"descargas_por_caixa", descargasPorCaixa},
                       {"descarga_pura_p50_ms", percentil(descargaPura, 0.5)}});
    return 0;
}
