// How long the routines take on the texts they meet: an invoice's additional-information text with references,
// a free-text ticket description, amounts in words, and reading the version of a program file.
#include "routines/Entidades.h"
#include "routines/Texto.h"
#include "routines/ValorPorExtenso.h"
#include "routines/VersaoArquivo.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include "support/ResumoGoogleBenchmark.h"

namespace {

// Each copy mixes doubly escaped references ("&amp;#186;"), numeric and named ones, and carries
// its own index, so the copies are not identical.
QString textoComReferencias(int repeticoes)
{
    QString texto;
    for (int i = 0; i < repeticoes; ++i)
        texto += QStringLiteral("Pedido n&amp;#186; %1 - SA&amp;Iacute;DA &#40;frete&#41; &lt;br /&gt; Observa&ccedil;&atilde;o: ").arg(i);
    return texto;
}

void BM_decodificaEntidades(benchmark::State& state)
{
    const QString texto = textoComReferencias(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(decodificaEntidades(texto));
    // Two bytes per QChar, so the rate is that of the UTF-16 string in memory.
    state.SetBytesProcessed(state.iterations() * texto.size() * 2);
}
BENCHMARK(BM_decodificaEntidades)->Arg(5)->Arg(50)->Arg(500);

void BM_limpaTexto(benchmark::State& state)
{
    QString texto;
    for (int i = 0; i < state.range(0); ++i)
        texto += QString::fromUtf8("  Solicitação nº %1:\r\n  a tela de conferência  não imprime a etiqueta €\t\n").arg(i);
    for (auto _ : state)
        benchmark::DoNotOptimize(limpaTexto(texto));
    state.SetBytesProcessed(state.iterations() * texto.size() * 2);
}
BENCHMARK(BM_limpaTexto)->Arg(10)->Arg(1000);

void BM_ValorPorExtenso(benchmark::State& state)
{
    double valor = 0.01;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValorPorExtenso(QString(), valor));
        // The value grows geometrically to cover cents through very large amounts: 0.01 → 0.1237 →
        // 0.2795 …, and it starts over at 0.01 once it passes 1e15.
        valor = valor * 1.37 + 0.11;
        if (valor > 1e15)
            valor = 0.01;
    }
}
BENCHMARK(BM_ValorPorExtenso);

void BM_versaoArquivo(benchmark::State& state)
{
    // The file examined is this benchmark's own executable, found through the Linux /proc link.
    const QString programa = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    for (auto _ : state)
        benchmark::DoNotOptimize(versaoArquivo(programa, true));
    state.SetBytesProcessed(state.iterations() * QFile(programa).size());
}
BENCHMARK(BM_versaoArquivo);

} // namespace

int main(int argc, char** argv)
{
    return rodarBenchmarks(argc, argv);
}
