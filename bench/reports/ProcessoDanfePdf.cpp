// The whole "varnek --danfe-pdf" process for the 41-item invoice, run again and again as a user would: wall time
// from start to exit and the peak resident memory of each run (what /usr/bin/time -v reports as "Maximum resident
// set size"). Usage: bench_reports_processo [VARNEK] [RUNS]; prints p50, p90 and the maximum.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// posix_spawn is given this process's environment, so the measured program sees the same variables
// as this driver.
extern char** environ;
#include "support/LinhaComandoBench.h"
#include "support/Medidas.h"

namespace {

// One run's figures; codigo stays -1 when the spawn fails or the child ends by a signal rather
// than by exiting.
struct Execucao {
    double ms = 0;
    long picoKiB = 0;
    int codigo = -1;
};

// The clock starts before the spawn, so process creation counts toward the wall time; if the spawn
// fails, the result still has codigo -1 and ms 0.
Execucao executar(const QByteArray& varnek, const QByteArray& xml, const QByteArray& pdf)
{
    // posix_spawn wants a null-terminated array of char*, hence the casts on the literal and the
    // QByteArray data.
    std::vector<char*> argv = {const_cast<char*>(varnek.constData()), const_cast<char*>("--danfe-pdf"),
                               const_cast<char*>(xml.constData()), const_cast<char*>(pdf.constData()), nullptr};
    Execucao e;
    const auto inicio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, varnek.constData(), nullptr, nullptr, argv.data(), environ) != 0)
        return e;
    int estado = 0;
    rusage uso{};
    // wait4 blocks until this child ends and fills uso with that child's own resource usage, which
    // is where the peak memory comes from.
    wait4(pid, &estado, 0, &uso);
    e.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    // On Linux ru_maxrss is in KiB; main divides by 1024 to report MiB.
    e.picoKiB = uso.ru_maxrss;
    e.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return e;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList lista;
    for (int i = 0; i < argc; ++i)
        lista << QString::fromLocal8Bit(argv[i]);
    const char* uso = "uso: bench_reports_processo [VARNEK] [EXECUCOES]\n"
                      "  VARNEK     o programa medido (o desta compilação)\n"
                      "  EXECUCOES  quantas vezes (50)\n";
    const ArgumentosBench args(lista, uso, {{}, {}, 2});
    const QStringList& p = args.posicionais();
    const QByteArray varnek = p.size() > 0 ? QFile::encodeName(p[0]) : QByteArray(VARNEK_PROGRAMA);
    // std::max keeps at least one run even for "0" or a non-number (toInt gives 0), so percentil
    // and max_element never see an empty vector.
    const int execucoes = p.size() > 1 ? std::max(1, p[1].toInt()) : 50;
    const QByteArray xml = QFile::encodeName(amostraNFe(QStringLiteral("nfe-41-itens.xml")));
    QTemporaryDir pasta;
    const QByteArray pdf = QFile::encodeName(QDir(pasta.path()).filePath(QStringLiteral("danfe.pdf")));

    // The warm-up result is discarded even if it fails; a real failure shows in the first timed
    // run.
    executar(varnek, xml, pdf);   // the first run fills the file system cache
    std::vector<double> tempos;
    std::vector<long> picos;
    for (int i = 0; i < execucoes; ++i) {
        const Execucao e = executar(varnek, xml, pdf);
        // Any nonzero exit stops the whole measurement with status 1, so failed runs never mix
        // into the figures.
        if (e.codigo != 0) {
            std::fprintf(stderr, "varnek --danfe-pdf saiu com %d\n", e.codigo);
            return 1;
        }
        tempos.push_back(e.ms);
        picos.push_back(e.picoKiB);
    }
    std::printf("varnek --danfe-pdf nfe-41-itens.xml, %d execuções\n", execucoes);
    // percentil takes the sorted element at index size·p: with 50 runs, p50 is the 26th value and
    // p90 the 46th.
    std::printf("  tempo total:   p50 %.1f ms   p90 %.1f ms   máximo %.1f ms\n", percentil(tempos, 0.5),
                percentil(tempos, 0.9), *std::max_element(tempos.begin(), tempos.end()));
    std::printf("  memória pico:  p50 %.1f MiB  máximo %.1f MiB\n", percentil(picos, 0.5) / 1024.0,
                *std::max_element(picos.begin(), picos.end()) / 1024.0);
    imprimirResultado({{"tempo_p50_ms", percentil(tempos, 0.5)},
                       {"tempo_max_ms", *std::max_element(tempos.begin(), tempos.end())},
                       {"memoria_pico_p50_mib", percentil(picos, 0.5) / 1024.0}});
    return 0;
}
