// Windows paths the ERP stores, as a Linux station reads them: prefixes mapped through Parametros.ini, backslashes,
// and folders or files whose letter case differs from the stored text.
#include "platform/ini/IniFile.h"
#include "platform/paths/CaminhoSemCaixa.h"
#include "platform/paths/CaminhosErp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

CaminhosErp doIni(const QString& texto)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Parametros.ini"));
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
    f.close();
    return CaminhosErp::lerIni(IniFile(arquivo));
}

TEST(CaminhosErp, PrefixosDoWindowsViramPastasDaEstacao)
{
    const CaminhosErp caminhos = doIni(QStringLiteral(
        "[Banco]\nBanco=DevartFireBird\n"
        "[caminhos_windows]\n"
        "; the share and the drive letter some stations mapped to it\n"
        "\\\\SERVIDOR\\NFE=/mnt/nfe\n"
        "N:\\NFE\\=/mnt/nfe/\n"
        "\\\\SERVIDOR\\NFE\\FILIAL2=/mnt/filial2\n"
        "\\\\SERVIDOR\\IMAGENS=/srv/imagens\n"));
    const struct {
        const char* armazenado;
        const char* local;
    } casos[] = {
        {"\\\\SERVIDOR\\NFE\\", "/mnt/nfe/"},
        {"\\\\servidor\\nfe\\Matriz", "/mnt/nfe/Matriz"},
        {"N:\\NFE\\", "/mnt/nfe/"},
        {"n:\\nfe", "/mnt/nfe"},
        {"N:/NFE/2024", "/mnt/nfe/2024"},
        // The longest prefix wins, whatever the order of the lines.
        {"\\\\Servidor\\NFE\\Filial2\\", "/mnt/filial2/"},
        // A prefix ends at a separator: NFE2 is another folder.
        {"N:\\NFE2\\", "N:/NFE2/"},
        {"\\\\SERVIDOR\\IMAGENS\\logo.BMP", "/srv/imagens/logo.BMP"},
        // Not mapped: only the separators change; a Linux path stays as it is.
        {"C:\\ERP\\NFE\\", "C:/ERP/NFE/"},
        {"/dados/nfe", "/dados/nfe"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(caminhos.local(QString::fromUtf8(c.armazenado)), QString::fromUtf8(c.local)) << c.armazenado;
}

TEST(CaminhosErp, SemSecaoSoAsBarrasMudam)
{
    const CaminhosErp caminhos = doIni(QStringLiteral("[Banco]\nBanco=DevartFireBird\n"));
    EXPECT_EQ(caminhos.local(QStringLiteral("\\\\SERVIDOR\\NFE\\")), QStringLiteral("//SERVIDOR/NFE/"));
    EXPECT_EQ(caminhos.local(QStringLiteral("/mnt/nfe")), QStringLiteral("/mnt/nfe"));
}

TEST(CaminhoSemCaixa, CadaParteAchaSuaPastaEmQualquerCaixa)
{
    QTemporaryDir raiz;
    const QString r = raiz.path();
    ASSERT_TRUE(QDir(r).mkpath(QStringLiteral("NFE/Matriz/202405")));
    QFile arquivo(r + QStringLiteral("/NFE/Matriz/202405/CHAVE-nfe.XML"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const struct {
        QString procurado, achado;
    } casos[] = {
        {r + "/NFE/Matriz/202405/CHAVE-nfe.XML", r + "/NFE/Matriz/202405/CHAVE-nfe.XML"},
        {r + "/nfe/MATRIZ/202405/chave-NFE.xml", r + "/NFE/Matriz/202405/CHAVE-nfe.XML"},
        {r + "/nfe//matriz/202405", r + "/NFE//Matriz/202405"},
        // What cannot be matched keeps its text, so the caller can name the path it looked for.
        {r + "/nfe/matriz/202406/chave-nfe.xml", r + "/NFE/Matriz/202406/chave-nfe.xml"},
        {r + "/outra/pasta", r + "/outra/pasta"},
        {QString(), QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(caminhoSemCaixa(c.procurado), c.achado) << c.procurado.toStdString();
}

} // namespace
