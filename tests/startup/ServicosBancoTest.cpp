/*
 * Exercises the system object's database services against a real embedded database: parameters
 * read as text and as integers, parameters written, result sets loaded, the server's clock and
 * version, and the user's branches and groups. One TempDatabase holding the schema serves the
 * whole suite. Each test writes its own Parametros.ini pointing at that database and builds a
 * fresh TSistema through three set-up calls. Because the database is shared, a test sees whatever
 * rows earlier tests left, so several tests clear a table before seeding it.
 */
#include "platform/dataset/RecordSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "startup/AcessoModulo.h"
#include "startup/InstalacaoTeste.h"
#include "startup/Sistema.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

// A system object on a fresh embedded database holding the schema.
class ServicosBanco : public ::testing::Test
{
protected:
    // The database is created once per suite, not per test, so anything one test writes is visible
    // to the tests that run after it.
    static void SetUpTestSuite() { banco = new TempDatabase(TempDatabase::schemaScript()); }
    static void TearDownTestSuite() { delete banco; }

    void SetUp() override
    {
        // DB and ACESSO name the same file, so the main connection and the access module both
        // attach to the suite database.
        inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[Paths]\nDB=%1\nACESSO=%1\n")
                            .arg(banco->path()));
        sistema = std::make_unique<TSistema>();
        // Connections are created, then configured from the ini, and only then are the modules
        // built on them; every test below relies on all three steps having run.
        sistema->CriarConexoes();
        sistema->ConfigurarConexoes();
        sistema->CriarModulos();
    }

    // Runs a statement that returns no rows on the main connection; the tests use it to seed and
    // clear tables.
    void executar(const QString& sql)
    {
        Query q(sistema->Conexao);
        q.setSql(sql);
        q.execSql();
    }

    static TempDatabase* banco;
    InstalacaoTeste inst;
    std::unique_ptr<TSistema> sistema;
};

TempDatabase* ServicosBanco::banco = nullptr;

TEST_F(ServicosBanco, ParametrosLidosComoTextoEComoInteiro)
{
    // PARAM is emptied first because the shared database may still hold rows from earlier tests.
    executar("delete from PARAM");
    executar("insert into PARAM values ('G', 'BRANCOS', ' 12 ')");
    executar("insert into PARAM values ('G', 'LETRA', '12a')");
    executar("insert into PARAM values ('G', 'NULO', null)");
    executar("insert into PARAM values ('g', 'CASO', 'minúsculo')");
    EXPECT_EQ(sistema->LerParametro("G", "BRANCOS"), QStringLiteral(" 12 "));
    // The integer reader accepts surrounding blanks (' 12 ' gives 12), but a trailing letter
    // ('12a') gives 0 instead of an error, as does a missing key.
    EXPECT_EQ(sistema->LerParametroInteiro("G", "BRANCOS"), 12);
    EXPECT_EQ(sistema->LerParametroInteiro("G", "LETRA"), 0);
    EXPECT_EQ(sistema->LerParametro("G", "NULO"), QString());
    EXPECT_EQ(sistema->LerParametro("G", "AUSENTE"), QString());
    EXPECT_EQ(sistema->LerParametroInteiro("G", "AUSENTE"), 0);
    EXPECT_EQ(sistema->LerParametro("G", "CASO"), QString()); // groups are matched exactly
    EXPECT_EQ(sistema->LerParametro("g", "CASO"), QStringLiteral("minúsculo"));
}

TEST_F(ServicosBanco, GravarParametroInsereEDepoisAtualizaAMesmaLinha)
{
    // The first call inserts a row and the second updates it; the count of 1 below shows no
    // duplicate row was added, and the accented text survives the round trip.
    sistema->GravarParametro("NOVO", "VALOR", "um");
    sistema->GravarParametro("NOVO", "VALOR", "dois ção");
    Query q(sistema->Conexao);
    q.setSql("select count(*) as N, max(VALOR_PA) as V from PARAM where GRUPO_PA = 'NOVO'");
    q.open();
    EXPECT_EQ(q.value("N").toInt(), 1);
    EXPECT_EQ(q.value("V").toString(), QStringLiteral("dois ção"));
}

TEST_F(ServicosBanco, FalhaAoLerParametroEAvisadaEPropagada)
{
    RecordingMessageBoxes caixas;
    // Pointing the closed connection at a missing file forces the next read to reopen the
    // connection and fail.
    sistema->Conexao->settings().params = QStringList{QStringLiteral("Database=/nao/existe/banco.fdb")};
    sistema->Conexao->close();
    // The failure is shown once as an error box that starts with the table name, and it is also
    // rethrown as DbError.
    EXPECT_THROW(sistema->LerParametro("G", "X"), DbError);
    ASSERT_EQ(caixas.erros.size(), 1);
    EXPECT_TRUE(caixas.erros[0].startsWith(QStringLiteral("Erro ao abrir a tabela PARAM\n")));
}

TEST_F(ServicosBanco, CarregarDadosVazioFicaAbertoComAsColunas)
{
    RecordSet cds;
    // The always-false condition returns no rows, yet the set stays active and keeps the columns
    // in select order, so EMISSAO_PV sits at index 1.
    sistema->CarregarDados(cds, "select NUM_PV, EMISSAO_PV from PEDVENDA where 1 = 0");
    EXPECT_TRUE(cds.isActive());
    EXPECT_EQ(cds.recordCount(), 0);
    EXPECT_EQ(cds.fieldIndex("EMISSAO_PV"), 1);
}

TEST_F(ServicosBanco, RelogioEVersaoDoServidor)
{
    const QDateTime agora = QDateTime::currentDateTime();
    EXPECT_LT(std::abs(sistema->DataServidor().secsTo(agora)), 5);
    EXPECT_TRUE(sistema->VersaoServidor().startsWith(QStringLiteral("3.")));
    executar("delete from CONFIG");
    // With CONFIG empty, DataServidor returns the fixed fallback value below instead of failing;
    // the next line restores the row for later tests.
    EXPECT_EQ(sistema->DataServidor(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    executar("insert into CONFIG values (1)");
}

TEST_F(ServicosBanco, AcessoComIdentidadeVazia)
{
    executar("delete from FILIAL_USUARIOS");
    executar("insert into FILIAL_USUARIOS values ('ANA', 1)");
    executar("insert into GRUPOS values ('07', 'FAST_REPORT')");
    // The only row belongs to another user, so the system object's empty identity matches nothing;
    // once a row with an empty user exists, its branch is returned.
    EXPECT_TRUE(sistema->FiliaisUsuario().isEmpty());
    EXPECT_FALSE(sistema->UsuarioNoGrupo("FAST_REPORT"));
    executar("insert into FILIAL_USUARIOS values ('', 3)");
    EXPECT_EQ(sistema->FiliaisUsuario(), QStringList{"3"});
    // Membership needs the user's group list to include the code that GRUPOS maps to the name;
    // with the list empty, the check above is false.
    sistema->GruposUsuario = QStringLiteral("01-07");
    EXPECT_TRUE(sistema->UsuarioNoGrupo("FAST_REPORT"));
    executar("delete from GRUPOS");
}

} // namespace
