// libFuzzer target: decodificaEntidades and limpaTexto on any text must end, never crash, and keep their promises.
#include "platform/text/Win1252.h"
#include "routines/Entidades.h"
#include "routines/Texto.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses how the rest is read: UTF-8 or Windows-1252 bytes.
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const qsizetype n = qsizetype(size - 1);
    const QString texto = data[0] & 1 ? QString::fromUtf8(bytes, n) : fromWin1252(QByteArrayView(bytes, n));

    // Every decoding step puts a shorter text in place of what it finds.
    if (decodificaEntidades(texto).size() > texto.size())
        std::abort();

    // The cleaned text is printable 7-bit ASCII.
    for (QChar c : limpaTexto(texto))
        if (c.unicode() < 32 || c.unicode() >= 127)
            std::abort();
    return 0;
}
