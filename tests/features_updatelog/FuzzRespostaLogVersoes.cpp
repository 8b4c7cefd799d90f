// libFuzzer target: an answer of the release-note service (any bytes) is read into its notes or refused with
// std::runtime_error, never a crash. The company filter holds: an operator gets exactly the notes the support account
// gets that are of its company or of none, and every note read has a valid date.
#include "features/updatelog/RespostaLogVersoes.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace {

const QString kEmpresa = QStringLiteral("0001");

bool daEmpresa(const NotaVersao& nota) { return nota.empresa.isEmpty() || nota.empresa == kEmpresa; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray resposta(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<NotaVersao> todas;
    try {
        todas = lerRespostaLogVersoes(resposta, true, kEmpresa);
    } catch (const std::runtime_error&) {
        // The window shows the message; an operator's reading may still pass (notes of other companies are skipped).
        try {
            for (const NotaVersao& nota : lerRespostaLogVersoes(resposta, false, kEmpresa))
                if (!daEmpresa(nota) || !nota.data.isValid())
                    std::abort();
        } catch (const std::runtime_error&) {
        }
        return 0;
    }
    QList<NotaVersao> esperadas;
    for (const NotaVersao& nota : todas) {
        if (!nota.data.isValid())
            std::abort();
        if (daEmpresa(nota))
            esperadas.append(nota);
    }
    const QList<NotaVersao> doOperador = lerRespostaLogVersoes(resposta, false, kEmpresa);
    if (doOperador.size() != esperadas.size())
        std::abort();
    for (qsizetype i = 0; i < esperadas.size(); ++i)
        if (doOperador[i].versao != esperadas[i].versao || doOperador[i].empresa != esperadas[i].empresa
            || doOperador[i].descricao != esperadas[i].descricao || doOperador[i].data != esperadas[i].data)
            std::abort();
    return 0;
}
