// libFuzzer target: a scan journal as a disk, an editor or a crash may have left it is read without a crash; every
// field read, written again as the journal writes it, stays on its line and reads back the same.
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
        for (const QString& campo : {e.evento, e.pedido, e.resultado, e.mensagem, e.leitura}) {
            const QString escrito = DiarioConferencia::escapar(campo);
            if (escrito.contains(u'\t') || escrito.contains(u'\n') || DiarioConferencia::desescapar(escrito) != campo)
                std::abort();
        }
    return 0;
}
