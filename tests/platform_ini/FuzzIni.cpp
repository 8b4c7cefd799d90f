// libFuzzer target: Parametros.ini as a site may have written it (any bytes, any encoding) is read without a crash;
// every line of a section comes back as key=value, or the file is refused naming its encoding.
#include "platform/ini/IniFile.h"
#include "platform/ini/ECodificacaoIni.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Every reading parses the whole file, so one reading per input, chosen by the first byte, reaches as deep as
    // all of them would, in a fifth of the time.
    const std::uint8_t leitura = data[0] % 5;
    ++data;
    --size;
    // The reader takes a path: one file in memory, rewritten for each input.
    static const int arquivo = memfd_create("Parametros.ini", 0);
    static const QString caminho = QStringLiteral("/proc/self/fd/%1").arg(arquivo);
    if (arquivo < 0 || ::ftruncate(arquivo, 0) != 0 || ::pwrite(arquivo, data, size, 0) != ssize_t(size))
        std::abort();
    const IniFile ini(caminho);
    // An encoding the reader does not take is refused with its own error, the one outcome besides a reading.
    try {
        switch (leitura) {
        case 0:
            ini.readInteger(QStringLiteral("Banco"), QStringLiteral("CHAVE"), 0);
            break;
        case 1:
            ini.readYesNo(QStringLiteral("Banco"), QStringLiteral("Banco"), QStringLiteral("N"));
            break;
        default: {
            static const char* const secoes[] = {"Banco", "Paths", "REDMINE"};
            for (const QString& linha : ini.readSectionValues(QString::fromLatin1(secoes[leitura - 2])))
                if (!linha.contains(u'='))
                    std::abort();
        }
        }
    } catch (const ECodificacaoIni&) {
    }
    return 0;
}
