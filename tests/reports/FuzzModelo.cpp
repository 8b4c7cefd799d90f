// libFuzzer target: a template's JSON text (stored in REPORTS, typed in the designer) is read or refused with
// ERelatorio, never crashes; a template that was read is written and read back without a complaint.
#include "reports/ERelatorio.h"
#include "reports/FormatoModelo.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ModeloRelatorio modelo;
    try {
        modelo = lerModelo(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const ERelatorio&) {
        return 0;
    }
    try {
        lerModelo(gravarModelo(modelo));
    } catch (const ERelatorio&) {
        std::abort();
    }
    return 0;
}
