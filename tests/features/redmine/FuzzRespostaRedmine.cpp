// libFuzzer target: an answer of the tracker or of the maker's services (any bytes: JSON or not, UTF-8 or the
// station's 8-bit text) is read into its object or refused with std::runtime_error, never a crash.
#include "features/redmine/RequisicaoRedmine.h"

#include <QJsonArray>

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const QJsonObject objeto = objetoJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        (void)objeto.value(QStringLiteral("issues")).toArray().size();
    } catch (const std::runtime_error&) {
        // Not an object: the window says "Resposta inválida do servidor".
    }
    return 0;
}
