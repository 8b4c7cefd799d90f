// How long the DANFE records take for the 41-item invoice: the whole build from the file as the station runs it,
// and the XML parse alone. Each repetition is one build, so "median" is the p50 of single builds.
#include "document/DocumentoXml.h"
#include "document/MontadorDanfe.h"
#include "platform/dataset/RecordSet.h"

#include <QFile>

#include <algorithm>
#include <benchmark/benchmark.h>

#include "support/Medidas.h"
#include "support/ResumoGoogleBenchmark.h"

namespace {

void BM_MontarDanfe41Itens(benchmark::State& state)
{
    const QString arquivo = amostraNFe(QStringLiteral("nfe-41-itens.xml"));
    RecordSet cdsDados;
    MontadorDanfe montador(cdsDados);
    for (auto _ : state) {
        const ResultadoDanfe r = montador.montarDoArquivo(arquivo, {}, {}, {});
        if (r.situacao != SituacaoDanfe::Montado || cdsDados.nested(QStringLiteral("ITENS"))->recordCount() != 41)
            state.SkipWithError("the sample did not build");
    }
}

void BM_InterpretaXml41Itens(benchmark::State& state)
{
    QFile f(amostraNFe(QStringLiteral("nfe-41-itens.xml")));
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("sample not found");
        return;
    }
    const QByteArray xml = f.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentoXml::interpretar(xml));
    state.SetBytesProcessed(state.iterations() * xml.size());
}

} // namespace

BENCHMARK(BM_MontarDanfe41Itens)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1000)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p90", [](const std::vector<double>& t) { return percentil(t, 0.90); })
    ->ComputeStatistics("p99", [](const std::vector<double>& t) { return percentil(t, 0.99); });
BENCHMARK(BM_InterpretaXml41Itens)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return rodarBenchmarks(argc, argv);
}
