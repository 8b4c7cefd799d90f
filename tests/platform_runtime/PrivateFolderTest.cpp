// Folders private to the user: made with mode 0700, and anything another user could have prepared is refused.
#include "platform/runtime/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// One scenario: how the path is prepared before ensurePrivateFolder runs, and what its refusal
// must say.
struct Caso
{
    const char* nome;
    // Takes the path under test and its temporary parent folder, so a link target can be made
    // beside the path rather than at it.
    std::function<void(const QString& caminho, const QString& pasta)> preparar;
    const char* recusa;   // part of the reason, or nullptr when the folder is accepted
};

TEST(PrivateFolder, CriaComModo0700OuRecusaOQueOutroUsuarioPodiaTerPreparado)
{
    const Caso casos[] = {
        {"ausente", [](const QString&, const QString&) {}, nullptr},
        {"já privada", [](const QString& c, const QString&) { ::mkdir(QFile::encodeName(c), 0700); }, nullptr},
        {"modo 0755", [](const QString& c, const QString&) { ::mkdir(QFile::encodeName(c), 0700); ::chmod(QFile::encodeName(c), 0755); },
         "tem permissões 0755 em vez de 0700"},
        {"modo 1777", [](const QString& c, const QString&) { ::mkdir(QFile::encodeName(c), 0700); ::chmod(QFile::encodeName(c), 01777); },
         "tem permissões 1777 em vez de 0700"},
        {"link para pasta privada",
         [](const QString& c, const QString& p) {
             ::mkdir(QFile::encodeName(p + "/alvo"), 0700);
             // An ASSERT inside this void lambda only leaves the lambda; the loop then checks
             // whatever the path holds.
             ASSERT_EQ(::symlink(QFile::encodeName(p + "/alvo"), QFile::encodeName(c)), 0);
         },
         "é um link simbólico, não uma pasta"},
        {"arquivo",
         [](const QString& c, const QString&) {
             QFile f(c);
             // Opening for writing creates an empty file, and the QFile closes it when the lambda
             // returns.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         "não é uma pasta"},
        {"de outro usuário",
         [](const QString& c, const QString&) {
             ::mkdir(QFile::encodeName(c), 0700);
             // Giving the folder to uid 65534 needs root; without it this case fails here, with
             // the message.
             ASSERT_EQ(::chown(QFile::encodeName(c), 65534, 65534), 0) << "o teste precisa de root para dar a pasta a nobody";
         },
         "pertence a outro usuário (uid 65534)"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh temporary parent for each case, so no case sees another's folder, link or file.
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("privada");
        caso.preparar(caminho, pasta.path());
        // An empty string means the folder was accepted; otherwise it is the reason, which must
        // name the path.
        const QString recusa = ensurePrivateFolder(caminho);
        if (caso.recusa) {
            EXPECT_TRUE(recusa.contains(caminho)) << recusa.toStdString();
            EXPECT_TRUE(recusa.contains(QString::fromUtf8(caso.recusa))) << recusa.toStdString();
        } else {
            EXPECT_EQ(recusa, QString());
            struct stat info {};
            // lstat rather than stat, so a link left at the path would fail S_ISDIR instead of
            // being followed.
            ASSERT_EQ(::lstat(QFile::encodeName(caminho), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            // Masking with 07777 keeps the setuid, setgid and sticky bits, so a mode such as 01700
            // would not pass as 0700.
            EXPECT_EQ(info.st_mode & 07777, 0700u);
        }
    }
}



TEST(PrivateFolder, SemXdgRuntimeDirAPastaDeExecucaoEhCriadaEPassaASerAVariavel)
{
    QTemporaryDir temporaria;
    // TMPDIR points into a temporary folder, so the fallback runtime folder is made there under a
    // name that carries the effective uid.
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    const QString esperada = temporaria.filePath(QStringLiteral("varnek-runtime-%1").arg(geteuid()));

    ::mkdir(QFile::encodeName(esperada), 0777);   // prepared by someone else: refused, the variable stays unset
    // With the variable unset, ensureRuntimeDir has to make the fallback folder itself.
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(ensureRuntimeDir().startsWith("Pasta de execução recusada (XDG_RUNTIME_DIR): a pasta " + esperada));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));

    ::rmdir(QFile::encodeName(esperada));
    // Once the foreign folder is gone, the folder is made and the variable now names it.
    EXPECT_EQ(ensureRuntimeDir(), QString());
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), esperada);
    EXPECT_EQ(ensureRuntimeDir(), QString());   // set now: left as it is
    // Both variables are cleared so later tests in the process do not inherit them.
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("TMPDIR");
}
} // namespace
