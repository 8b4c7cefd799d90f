/*
 * Tests `gravaSQL`, which writes a query's statement to SQL/<name>.sql under the folder named by
 * VARNEK_DIR. After the statement comes a block of the parameters it uses. Expected output is
 * Windows-1252, with dates as dd/MM/yyyy and decimals using a comma. Other cases cover
 * overwriting, the default name, folders created with missing parents, a folder that cannot be
 * created (no exception), and group permissions in a set-group-ID installation.
 */
#include "routines/GravaSQL.h"

#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/install/ArquivoProprio.h"

#include "QtPrinters.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The installation folder is a fresh temporary folder for each test.
class GravaSQLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(instalacao.isValid());
        // The installation is found through this variable, so it must be set before any call.
        qputenv("VARNEK_DIR", instalacao.path().toLocal8Bit());
    }
    // Unset so no later test sees a folder that has been deleted.
    void TearDown() override { qunsetenv("VARNEK_DIR"); }

    QByteArray conteudo(const QString& nome) const
    {
        QFile file(instalacao.filePath(QStringLiteral("SQL/") + nome));
        // A marker is returned for a missing file, so a failed write shows up as a mismatch and
        // not as empty content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ausente>");
    }

    QTemporaryDir instalacao;
};

TEST_F(GravaSQLTest, GravaComandoEParametros)
{
    Query consulta;
    consulta.setSql(QStringList{QStringLiteral("select NUM_PV from PEDVENDA"),
                                QStringLiteral("where NUM_PV = :PED and COD = :Cod and DT >= :DATA and V = :VALOR"),
                                QStringLiteral("--ped: 5")});
    consulta.setParam(QStringLiteral("PED"), 5);
    consulta.setParam(QStringLiteral("COD"), QString::fromUtf8("Ação"));
    consulta.setParam(QStringLiteral("DATA"), QDate(2024, 3, 15));
    // 1250 at scale 2 is 12.50, which the expected output shows as "12,50".
    consulta.setParam(QStringLiteral("VALOR"), QVariant::fromValue(Decimal(1250, 2)));

    // Parameter names are written as spelled in the statement ("Cod", not "COD"), after two blank
    // lines and a header. PED is left out because "--ped: 5" already appears.
    gravaSQL(consulta, QStringLiteral("sqlPedConf"));

    // "--PED: 5" is already in the statement (ignoring case), so it is not repeated. Windows-1252 text.
    EXPECT_EQ(conteudo(QStringLiteral("sqlPedConf.sql")),
              QByteArray("select NUM_PV from PEDVENDA\n"
                         "where NUM_PV = :PED and COD = :Cod and DT >= :DATA and V = :VALOR\n"
                         "--ped: 5\n"
                         "\n"
                         "\n"
                         "--Parametros usados na consulta: \n"
                         "--Cod: A\xe7\xe3o\n"
                         "--DATA: 15/03/2024\n"
                         "--VALOR: 12,50\n"));
}

TEST_F(GravaSQLTest, SemParametrosSoOComandoESubstituiOAnterior)
{
    Query consulta;
    consulta.setSql(QStringLiteral("select 1 from RDB$DATABASE where X = :X"));
    consulta.setParam(QStringLiteral("X"), 1);
    gravaSQL(consulta, QStringLiteral("dump"));
    // The second write replaces the first file instead of appending. The new statement references
    // no parameter, and no parameter block appears.
    consulta.setSql(QStringLiteral("select 2 from RDB$DATABASE"));
    gravaSQL(consulta, QStringLiteral("dump"));
    EXPECT_EQ(conteudo(QStringLiteral("dump.sql")), QByteArray("select 2 from RDB$DATABASE\n"));
}

TEST_F(GravaSQLTest, SemNomeGravaConsultaSql)
{
    Query consulta;
    consulta.setSql(QStringLiteral("select 3 from RDB$DATABASE"));
    // An empty name falls back to "consulta".
    gravaSQL(consulta, QString());
    EXPECT_EQ(conteudo(QStringLiteral("consulta.sql")), QByteArray("select 3 from RDB$DATABASE\n"));
}

TEST_F(GravaSQLTest, PastaQueNaoPodeSerCriadaEIgnorada)
{
    // A file where the "SQL" folder should be: nothing can be written, and nothing is thrown.
    QFile bloqueio(instalacao.filePath(QStringLiteral("SQL")));
    // A regular file named SQL prevents the folder from being created.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    Query consulta;
    consulta.setSql(QStringLiteral("select 4 from RDB$DATABASE"));
    EXPECT_NO_THROW(gravaSQL(consulta, QStringLiteral("x")));
    // The blocking file must be left as it is.
    EXPECT_EQ(QFileInfo(instalacao.filePath(QStringLiteral("SQL"))).isFile(), true);
}

TEST_F(GravaSQLTest, PastaCriadaComOsPaisQueFaltam)
{
    // Neither a, b nor c exists yet, so the SQL folder has to be created along with every missing
    // parent.
    const QString funda = instalacao.filePath(QStringLiteral("a/b/c"));
    qputenv("VARNEK_DIR", funda.toLocal8Bit());
    Query consulta;
    consulta.setSql(QStringLiteral("select 5 from RDB$DATABASE"));
    gravaSQL(consulta, QStringLiteral("fundo"));
    QFile file(funda + QStringLiteral("/SQL/fundo.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("select 5 from RDB$DATABASE\n"));
}

// An installation shared by a group of operators (its folder the group's, writable, set-group-ID): the support files
// one operator's station creates, and their folders, are the group's to write, whatever the umask.
TEST_F(GravaSQLTest, ArquivosDeUmaInstalacaoDoGrupoSaoDoGrupo)
{
    struct stat estado {};
    const QByteArray pasta = QFile::encodeName(instalacao.path());
    ASSERT_EQ(::stat(pasta.constData(), &estado), 0);
    // Root can assign any group, so it picks an arbitrary ID that is unlikely to be its own; a
    // non-root user keeps the folder's current group, since it may only chown to a group it
    // belongs to.
    const gid_t grupo = ::getuid() == 0 ? gid_t(3000000 + ::getpid() % 100000) : estado.st_gid;
    ASSERT_EQ(::chown(pasta.constData(), uid_t(-1), grupo), 0);
    // 02775 is set-group-ID plus rwxrwxr-x.
    ASSERT_EQ(::chmod(pasta.constData(), 02775), 0);
    // Umask 022 removes group write from new files, so this checks that the code grants it
    // explicitly; the old mask is restored afterwards.
    const mode_t mascara = ::umask(022);

    Query consulta;
    consulta.setSql(QStringLiteral("select 1 from RDB$DATABASE"));
    gravaSQL(consulta, QStringLiteral("sqlTeste"));
    const QString exportacao = criarArquivoProprio(instalacao.filePath(QStringLiteral("Email")), QStringLiteral("relatorio"),
                                                   QStringLiteral(".pdf"));
    ::umask(mascara);

    // Folders need group rwx and set-group-ID so files created later inherit the group; files need
    // group read and write.
    const std::pair<QString, mode_t> criados[] = {
        {instalacao.filePath(QStringLiteral("SQL")), S_IRWXG | S_ISGID},
        {instalacao.filePath(QStringLiteral("SQL/sqlTeste.sql")), S_IRGRP | S_IWGRP},
        {instalacao.filePath(QStringLiteral("Email")), S_IRWXG | S_ISGID},
        {exportacao, S_IRGRP | S_IWGRP},
    };
    for (const auto& [caminho, permissoes] : criados) {
        ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &estado), 0) << caminho.toStdString();
        EXPECT_EQ(estado.st_gid, grupo) << caminho.toStdString();
        EXPECT_EQ(estado.st_mode & permissoes, permissoes) << caminho.toStdString();
    }
}

} // namespace
