// libFuzzer target: a scan journal as a disk, an editor or a crash may have left it is read without a crash; every
// entry has its event.
#include "check/DiarioConferencia.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader takes a path: one file in memory, rewritten for each input.
    static const int arquivo = memfd_create("diario.txt", 0);
    static const QString caminho = QStringLiteral("/proc/self/fd/%1").arg(arquivo);
    if (arquivo < 0 || ::ftruncate(arquivo, 0) != 0 || ::pwrite(arquivo, data, size, 0) != ssize_t(size))
        std::abort();
    for (const DiarioConferencia::Entrada& e : DiarioConferencia::ler(caminho))
        if (e.evento.contains(u'\t') || e.evento.contains(u'\n'))
            std::abort();
    return 0;
}
