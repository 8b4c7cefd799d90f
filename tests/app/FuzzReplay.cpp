// libFuzzer target: the replay's input (a scan file, a journal, a pipe) cut into lines as it arrives in blocks of
// any size: never a crash, no line holds a line end, and one line comes out for each line end taken.
#include "LeitorLinhas.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the size of the blocks the rest arrives in, as reads from a pipe do.
    const std::size_t bloco = std::size_t(data[0]) + 1;
    QByteArray resto;
    QStringList linhas;
    qsizetype finsDeLinha = 0;
    for (std::size_t i = 1; i < size; i += bloco) {
        const QByteArray parte(reinterpret_cast<const char*>(data + i), qsizetype(std::min(bloco, size - i)));
        finsDeLinha += parte.count('\n');
        resto += parte;
        if (!LeitorLinhas::extrairLinhas(resto, linhas))
            return 0;
    }
    if (linhas.size() != finsDeLinha || resto.contains('\n'))
        std::abort();
    for (const QString& linha : linhas)
        if (linha.contains(u'\n'))
            std::abort();
    return 0;
}
