// libFuzzer target: the directory's answer, scrambled or plain, must end, never crash, and either be refused with
// EDiretorioError or give companies whose entries refer back to them.
#include "startup/DiretorioCodificacao.h"
#include "startup/DiretorioJson.h"
#include "startup/EDiretorioError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray entrada(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        // A body starting like a scrambled answer goes through the decoder, anything else straight to the reader.
        const bool embaralhado = size >= 8 && data[0] != '[' && data[0] != '{';
        const QByteArray texto = embaralhado ? decodificarDiretorio(entrada) : entrada;
        if (texto.size() > kLimiteTextoDiretorio)
            std::abort();
        const TInfoList empresas = lerEmpresasDiretorio(texto);
        for (const auto& empresa : empresas)
            for (const TDatabaseInfo& banco : empresa->Databases)
                if (banco.Company != empresa.get() || banco.Kind < dkG || banco.Kind > dkX)
                    std::abort();
    } catch (const EDiretorioError&) {
        // Not decodable or not the directory's JSON: start-up says why.
    }
    return 0;
}
