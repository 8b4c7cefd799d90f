// A journal file's name must reach the disk with its folder: the folder is synced after a create, even when the
// create's first entry failed. The folder syncs are seen through this program's own fsync, which records the
// folders it is asked to sync and then syncs them.
#include "check/ArquivoDiario.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <dlfcn.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

std::mutex mutexPastas;
QStringList pastasSincronizadas;

QStringList pastasVistas()
{
    std::lock_guard<std::mutex> trava(mutexPastas);
    return pastasSincronizadas;
}

// Files may not grow while it lives: a write fails with EFBIG, as on a full disk.
class ArquivosSemCrescer
{
public:
    ArquivosSemCrescer()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_antes);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit zero{0, m_antes.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &zero);
    }
    ~ArquivosSemCrescer()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
};

} // namespace

extern "C" int fsync(int fd)
{
    struct stat estado {};
    if (::fstat(fd, &estado) == 0 && S_ISDIR(estado.st_mode)) {
        char caminho[4096] = {};
        const ssize_t n = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), caminho,
                                     sizeof caminho - 1);
        std::lock_guard<std::mutex> trava(mutexPastas);
        pastasSincronizadas << QString::fromLocal8Bit(caminho, n > 0 ? n : 0);
    }
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

TEST(ArquivoDiario, TheFolderOfANewFileIsSyncedOnceEvenWhenItsFirstEntryFailed)
{
    QTemporaryDir raiz;
    const QString pasta = QFileInfo(raiz.path() + QStringLiteral("/Conferencia")).absoluteFilePath();
    const QString caminho = pasta + QStringLiteral("/estacao-2026-12-13.txt");
    ArquivoDiario arquivo;
    {
        ArquivosSemCrescer discoCheio;
        EXPECT_FALSE(arquivo.gravar(caminho, "# primeira\n").erro.isEmpty());
    }
    ASSERT_TRUE(QFileInfo::exists(caminho)) << "the failed entry should have created the file";
    EXPECT_FALSE(pastasVistas().contains(pasta));

    EXPECT_EQ(arquivo.gravar(caminho, "# segunda\n").erro, QString());
    EXPECT_EQ(pastasVistas().count(pasta), 1) << "the created file's name was never made durable";

    // Made durable once: later entries of the same file sync only the file.
    EXPECT_EQ(arquivo.gravar(caminho, "# terceira\n").erro, QString());
    EXPECT_EQ(pastasVistas().count(pasta), 1);

    // The next day's file in the same folder is a create again.
    EXPECT_EQ(arquivo.gravar(pasta + QStringLiteral("/estacao-2026-12-14.txt"), "# outro dia\n").erro, QString());
    EXPECT_EQ(pastasVistas().count(pasta), 2);
}

// A lookup's entry is handed to the writer without a wait. When the disk refuses it, it is not lost: the next
// entry waits for it, is not written after the gap, and its failure carries both, in order, for the reserve.
TEST(ArquivoDiario, AnEntryNotWaitedForThatFailedGoesWithTheNext)
{
    QTemporaryDir raiz;
    const QString caminho = raiz.filePath(QStringLiteral("estacao-2026-12-13.txt"));
    const auto conteudo = [&] {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    };
    ArquivoDiario arquivo;
    ASSERT_EQ(arquivo.gravar(caminho, "# primeira\n").erro, QString());
    {
        ArquivosSemCrescer discoCheio;
        EXPECT_EQ(arquivo.gravar(caminho, "# pesquisa\n", GravacaoDiario::Descarga::ComAProxima).erro, QString());
        GravacaoDiario::aguardarTodas();   // the writer met the full disk
    }
    const ArquivoDiario::Resultado caixa = arquivo.gravar(caminho, "# caixa\n");
    EXPECT_FALSE(caixa.erro.isEmpty());
    EXPECT_EQ(caixa.naoGravadas, QByteArray("# pesquisa\n# caixa\n"));
    EXPECT_EQ(conteudo(), QByteArray("# primeira\n"));

    // Written, the entry not waited for is in the file before the next one; a read waits for it.
    EXPECT_EQ(arquivo.gravar(caminho, "# outra pesquisa\n", GravacaoDiario::Descarga::ComAProxima).erro, QString());
    GravacaoDiario::aguardarTodas();
    EXPECT_EQ(conteudo(), QByteArray("# primeira\n# outra pesquisa\n"));
    const ArquivoDiario::Resultado seguinte = arquivo.gravar(caminho, "# seguinte\n");
    EXPECT_EQ(seguinte.erro, QString());
    EXPECT_EQ(seguinte.naoGravadas, QByteArray());
    EXPECT_EQ(conteudo(), QByteArray("# primeira\n# outra pesquisa\n# seguinte\n"));
}
