// libFuzzer target: the check of one e-mail address. Whatever the text, an address it lets through holds no control
// or blank character, no second address and no line break (so it cannot add an SMTP command or a header), and the
// text shown for any address stays on one line.
#include "features/email/EnderecoEmail.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString endereco = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString visivel = enderecoVisivel(endereco);
    for (const QChar c : visivel)
        if (c.category() == QChar::Other_Control)
            std::abort();
    if (!problemaEnderecoEmail(endereco).isEmpty())
        return 0;
    if (endereco.size() > 254 || endereco.count(u'@') != 1 || endereco.contains(u',') || endereco.contains(u'<'))
        std::abort();
    for (const QChar c : endereco)
        if (c.category() == QChar::Other_Control || c.isSpace())
            std::abort();
    const bool foraDoAscii = std::any_of(endereco.begin(), endereco.end(), [](QChar c) { return c.unicode() > 0x7f; });
    if (precisaSmtpUtf8(endereco) != foraDoAscii)
        std::abort();
    return 0;
}
