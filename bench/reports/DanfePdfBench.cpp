// How long the DANFE of the 41-item invoice takes from its XML file to a finished PDF inside the process, as a
// station prints it (report module created once; each document starts from the script engine put back as it was
// made), and its stages on their own: the document record (XML read and records built), the layout (the
// script engine's reset included), the engine's reset alone, and the PDF writing. Each repetition is one
// document, so "median" is the p50 of single documents; the CPU column is the figure to compare on a busy machine.
// Also the layout of one long word, and the document with the longest text the layout allows.
#include "document/MontadorDanfe.h"
#include "reports/AmbienteScript.h"
#include "reports/FuncoesUsuario.h"
#include "platform/dataset/RecordSet.h"
#include "reports/EntregaDanfe.h"
#include "reports/MedidaTexto.h"
#include "reports/ModeloDanfe.h"
#include "reports/SaidaRelatorio.h"
#include "reports/TdmFastReport.h"
#include "reports/XmlDanfe.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>

#include "support/Medidas.h"
#include "support/ResumoGoogleBenchmark.h"

namespace {

// The station's objects: the document record and the report module with the DANFE template, made once for all the
// benchmarks, as a station makes them once for all its orders.
struct Estacao {
    RecordSet cdsDados;
    TdmFastReport relatorio{nullptr, nullptr};
    QTemporaryDir pasta;
    Estacao() { relatorio.CarregarModelo(modeloDanfe()); }

    bool montar(const QString& arquivo)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray xml = f.readAll();
        MontadorDanfe montador(cdsDados);
        const XmlDanfe xmlDanfe = lerXmlDanfe(xml);
        if (montador.montarDoConteudo(xml, xmlDanfe.pedido, {}, {}).situacao != SituacaoDanfe::Montado)
            return false;
        entregarDocumentoDanfe(relatorio, cdsDados, xmlDanfe.cancelada);
        return true;
    }
};

Estacao& estacao()
{
    static Estacao e;
    return e;
}

void BM_XmlAtePdf41Itens(benchmark::State& state)
{
    Estacao& estacao = ::estacao();
    const QString arquivo = amostraNFe(QStringLiteral("nfe-41-itens.xml"));
    const QString pdf = estacao.pasta.filePath(QStringLiteral("danfe.pdf"));
    for (auto _ : state) {
        if (!estacao.montar(arquivo)) {
            state.SkipWithError("the sample did not build");
            return;
        }
        estacao.relatorio.ExportarPdf(pdf);
    }
}

void BM_Documento41Itens(benchmark::State& state)
{
    Estacao& estacao = ::estacao();
    const QString arquivo = amostraNFe(QStringLiteral("nfe-41-itens.xml"));
    for (auto _ : state)
        if (!estacao.montar(arquivo))
            state.SkipWithError("the sample did not build");
}

void BM_Paginacao41Itens(benchmark::State& state)
{
    Estacao& estacao = ::estacao();
    if (!estacao.montar(amostraNFe(QStringLiteral("nfe-41-itens.xml")))) {
        state.SkipWithError("the sample did not build");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(estacao.relatorio.PrepararPaginas());
}

void BM_GravacaoPdf41Itens(benchmark::State& state)
{
    Estacao& estacao = ::estacao();
    if (!estacao.montar(amostraNFe(QStringLiteral("nfe-41-itens.xml")))) {
        state.SkipWithError("the sample did not build");
        return;
    }
    const RelatorioPreparado paginas = estacao.relatorio.PrepararPaginas();
    const QString pdf = estacao.pasta.filePath(QStringLiteral("danfe.pdf"));
    for (auto _ : state)
        exportarPdf(paginas, pdf, QStringLiteral("DANFE"));
}

// What each document's script engine costs before its layout: the DANFE template's script run, then the engine
// put back as it was made.
void BM_ReinicioScript(benchmark::State& state)
{
    AmbienteScript script;
    for (const FuncaoUsuario& f : funcoesUsuario())
        script.registrarFuncao(f.declaracao, [](const QString&, const QVariantList&) { return QVariant(); });
    const QString codigo = modeloDanfe().script;
    script.reiniciar();
    for (auto _ : state) {
        state.PauseTiming();
        script.executarScript(codigo, QStringLiteral("script do relatório"));
        state.ResumeTiming();
        script.reiniciar();
    }
}

// One word without a blank in the 130 mm box of the complementary information (6.5 pt), laid out into lines: the
// time grows with the word's length alone.
void BM_PalavraSemEspacos(benchmark::State& state)
{
    const QString palavra = QString(u'W').repeated(state.range(0));
    FonteModelo fonte;
    fonte.tamanho = 6.5;
    MedidaTexto medida;
    for (auto _ : state)
        benchmark::DoNotOptimize(medida.dispor(palavra, fonte, 130, true));
    state.counters["caracteres"] = double(state.range(0));
}

// XML to PDF with the longest complementary information the NF-e layout allows, 5000 characters in one word.
void BM_XmlAtePdfPalavra5000(benchmark::State& state)
{
    Estacao& estacao = ::estacao();
    QFile original(amostraNFe(QStringLiteral("nfe-41-itens.xml")));
    if (!original.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no sample");
        return;
    }
    QString xml = QString::fromUtf8(original.readAll());
    xml.replace(QRegularExpression(QStringLiteral("<infCpl>[^<]*</infCpl>")),
                QStringLiteral("<infCpl>%1</infCpl>").arg(QString(u'W').repeated(5000)));
    const QString arquivo = estacao.pasta.filePath(QStringLiteral("palavra.xml"));
    QFile alterado(arquivo);
    if (!alterado.open(QIODevice::WriteOnly) || alterado.write(xml.toUtf8()) < 0) {
        state.SkipWithError("cannot write the changed sample");
        return;
    }
    alterado.close();
    const QString pdf = estacao.pasta.filePath(QStringLiteral("palavra.pdf"));
    for (auto _ : state) {
        if (!estacao.montar(arquivo)) {
            state.SkipWithError("the changed sample did not build");
            return;
        }
        estacao.relatorio.ExportarPdf(pdf);
    }
}

} // namespace

#define REPETICOES(b, n)                                                                                              \
    BENCHMARK(b)                                                                                                      \
        ->Unit(benchmark::kMillisecond)                                                                               \
        ->Iterations(1)                                                                                               \
        ->Repetitions(n)                                                                                              \
        ->ReportAggregatesOnly(true)                                                                                  \
        ->ComputeStatistics("p90", [](const std::vector<double>& t) { return percentil(t, 0.90); })                 \
        ->ComputeStatistics("p99", [](const std::vector<double>& t) { return percentil(t, 0.99); })

REPETICOES(BM_XmlAtePdf41Itens, 300);
REPETICOES(BM_Documento41Itens, 300);
REPETICOES(BM_Paginacao41Itens, 300);
REPETICOES(BM_ReinicioScript, 300);
REPETICOES(BM_GravacaoPdf41Itens, 300);
REPETICOES(BM_XmlAtePdfPalavra5000, 100);
BENCHMARK(BM_PalavraSemEspacos)->Unit(benchmark::kMillisecond)->Arg(8 << 10)->Arg(32 << 10)->Arg(256 << 10)->Arg(50 << 20);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return rodarBenchmarks(argc, argv);
}
