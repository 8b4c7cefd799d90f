#include "support/ResumoGoogleBenchmark.h"

#include "support/LinhaComandoBench.h"

#include <benchmark/benchmark.h>

#include <QRegularExpression>

namespace {

// The console's table as usual, and each case's time kept for the last line.
class ReporterComResumo : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& corridas) override
    {
        ConsoleReporter::ReportRuns(corridas);
        for (const Run& r : corridas) {
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.error_occurred || (r.run_type == Run::RT_Aggregate && !mediana) ||
                (r.run_type == Run::RT_Iteration && r.repetitions > 1))
                continue;
            QString nome = QString::fromStdString(r.run_name.str());
            nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
            const double porMs = 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            figuras.emplace_back(nome + QStringLiteral("_ms"), r.GetAdjustedRealTime() * porMs);
            // The processor time of the measuring thread: on a busy machine the wall time also counts the waits.
            figuras.emplace_back(nome + QStringLiteral("_cpu_ms"), r.GetAdjustedCPUTime() * porMs);
        }
    }

    std::vector<std::pair<QString, double>> figuras;
};

} // namespace

int rodarBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    ReporterComResumo reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    imprimirResultado(reporter.figuras);
    return 0;
}
