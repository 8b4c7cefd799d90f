/*
 * Tests reading the version stored in a binary after the marker VARNEK_VERSION=, both from this
 * test program and from files built on the spot. versaoArquivo returns all four parts or only the
 * first three, and releaseArquivo returns the third part as a number. A file without a complete
 * marker, an empty file, a missing file or a folder throws EVersaoArquivo.
 */
#include "routines/VersaoArquivo.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class VersaoArquivoTest : public ::testing::Test {
protected:
    // Writes the bytes into the temporary folder and returns the path. EXPECT rather than ASSERT
    // lets the test go on and fail later at the read.
    QString arquivo(const char* nome, const QByteArray& conteudo)
    {
        const QString caminho = pasta.filePath(QString::fromUtf8(nome));
        QFile file(caminho);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(conteudo);
        return caminho;
    }

    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir pasta;
};

QString programaDoTeste()
{
    // Resolves the Linux /proc/self/exe link to the path of the running test program.
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

// This test program links the routine library, so it carries the project version like the station does.
TEST_F(VersaoArquivoTest, LeAVersaoGravadaNoProprioPrograma)
{
    const QString projeto = QStringLiteral(VARNEK_VERSAO_PROJETO);
    EXPECT_EQ(versaoArquivo(programaDoTeste(), true), projeto);
    EXPECT_EQ(versaoArquivo(programaDoTeste(), false), projeto.section(u'.', 0, 2));
    EXPECT_EQ(releaseArquivo(programaDoTeste()), projeto.section(u'.', 2, 2).toInt());
}

TEST_F(VersaoArquivoTest, LeAVersaoDeOutroArquivo)
{
    // Put together at run time, so this test program does not carry the made-up versions itself.
    const QByteArray prefixo = QByteArray("VARNEK_") + "VERSION=";
    // The filler bytes put the complete marker at offset 250000, after two incomplete markers that
    // must be skipped.
    QByteArray binario(300000, '\x7f');
    binario.replace(1000, 16, prefixo + '\0');                               // the bare prefix, passed over
    // "9.9" plus a NUL is too few parts, so the search goes on to the next marker.
    binario.replace(2000, 19, prefixo + QByteArray("9.9", 4));                // incomplete
    binario.replace(250000, 26, prefixo + QByteArray("2.13.457.8", 11));
    const QString caminho = arquivo("outro.bin", binario);
    EXPECT_EQ(versaoArquivo(caminho, true), QStringLiteral("2.13.457.8"));
    EXPECT_EQ(versaoArquivo(caminho, false), QStringLiteral("2.13.457"));
    EXPECT_EQ(releaseArquivo(caminho), 457);
}

TEST_F(VersaoArquivoTest, ArquivoSemVersaoOuIlegivelFalha)
{
    // Holds a three-part version and a four-part one whose last part is 70000. The test expects
    // both to be refused.
    const QString semVersao = arquivo("texto.txt", "nada aqui VARNEK_" "VERSION=1.2.3 VARNEK_" "VERSION=1.2.3.70000");
    const QString vazio = arquivo("vazio.bin", QByteArray());
    const QString inexistente = pasta.filePath(QStringLiteral("nao-existe"));
    for (const QString& caminho : {semVersao, vazio, inexistente}) {
        EXPECT_THROW(versaoArquivo(caminho, true), EVersaoArquivo) << qPrintable(caminho);
        EXPECT_THROW(releaseArquivo(caminho), EVersaoArquivo) << qPrintable(caminho);
    }
    try {
        releaseArquivo(semVersao);
        FAIL();
    } catch (const EVersaoArquivo& e) {
        // For a readable file without a marker, the message quotes the path.
        EXPECT_EQ(e.message(), QString::fromUtf8("O arquivo \"%1\" não tem informação de versão").arg(semVersao));
    }
    try {
        releaseArquivo(inexistente);
        FAIL();
    } catch (const EVersaoArquivo& e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("Não foi possível ler o arquivo \"%1\": ").arg(inexistente)))
            << e.what();
    }
    // A folder opens as a path but is refused too.
    EXPECT_THROW(versaoArquivo(pasta.path(), true), EVersaoArquivo);   // a folder is no program file
}

} // namespace
