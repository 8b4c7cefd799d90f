// The embedded engine's lock folder: private to the user, under $XDG_RUNTIME_DIR when set. The folder is chosen once
// per process, so each case runs in a process of its own (a death test re-running this program).
#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates an embedded database with TMPDIR and XDG_RUNTIME_DIR as given; prints the lock folder used or the error.
int criarBanco(const QString& temporaria, const QString& runtime)
{
    qputenv("TMPDIR", QFile::encodeName(temporaria));
    if (runtime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qunsetenv("FIREBIRD_LOCK");
    try {
        Attachment::create({temporaria + "/banco.fdb", "SYSDBA", "x", 3}, false);
    } catch (const DbError& erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        return 1;
    }
    struct stat info {};
    const bool privada = ::lstat(qgetenv("FIREBIRD_LOCK").constData(), &info) == 0 && S_ISDIR(info.st_mode)
                         && (info.st_mode & 07777) == 0700;
    std::fprintf(stderr, "travas em %s%s\n", qgetenv("FIREBIRD_LOCK").constData(), privada ? " (0700)" : "");
    return 0;
}

// The case runs again from its start in the child process, with folders of its own, which it removes on its way out.
class LockFolder : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    QTemporaryDir temporaria;
    QTemporaryDir runtime;
    QString padrao() const { return temporaria.filePath(QStringLiteral("varnek-firebird-%1").arg(geteuid())); }
    [[noreturn]] void terminar(int codigo)
    {
        temporaria.remove();
        runtime.remove();
        std::exit(codigo);
    }
    std::string uid() const { return std::to_string(geteuid()); }
};

TEST_F(LockFolder, SemXdgRuntimeDirUsaAPastaPrivadaNaTemporaria)
{
    EXPECT_EXIT(terminar(criarBanco(temporaria.path(), QString())), ::testing::ExitedWithCode(0),
                "travas em /.*/varnek-firebird-" + uid() + " \\(0700\\)");
}

TEST_F(LockFolder, ComXdgRuntimeDirUsaUmaPastaDentroDela)
{
    EXPECT_EXIT(terminar(criarBanco(temporaria.path(), runtime.path())), ::testing::ExitedWithCode(0),
                "travas em /.*/varnek-firebird \\(0700\\)");
}

TEST_F(LockFolder, PastaPreparadaPorOutroEhRecusadaComMensagemClara)
{
    ASSERT_EQ(::mkdir(QFile::encodeName(padrao()), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(padrao()), 0777), 0);
    EXPECT_EXIT(terminar(criarBanco(temporaria.path(), QString())), ::testing::ExitedWithCode(1),
                "A pasta de travas do banco de dados não é segura: a pasta /.*/varnek-firebird-" + uid()
                    + " tem permissões 0777 em vez de 0700\\.");
}

} // namespace
