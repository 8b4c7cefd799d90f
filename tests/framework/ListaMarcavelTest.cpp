// The check list's table filled from a real Firebird table, with each settings error.
#include "framework/ListaMarcavel.h"
#include "platform/db/Connection.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

class ListaMarcavelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets three branches in a fresh table; configure then points conexao at this
        // database.
        banco.runScript(QStringLiteral("CREATE TABLE FILIAL (COD_FI INTEGER NOT NULL PRIMARY KEY, NOME_FI VARCHAR(60));\n"
                                       "INSERT INTO FILIAL VALUES (1, 'Matriz');\n"
                                       "INSERT INTO FILIAL VALUES (2, 'Depósito Norte');\n"
                                       "INSERT INTO FILIAL VALUES (3, 'Loja Centro');\n"));
        banco.configure(conexao);
    }

    // Fills the four settings that activation checks, with the query split over two lines.
    void configurar(ListaMarcavel& lista)
    {
        lista.SetSqlConnection(&conexao);
        lista.Sql = QStringList{"select COD_FI, NOME_FI from FILIAL", "order by COD_FI"};
        lista.CampoCodigo = QStringLiteral("COD_FI");
        lista.CampoDescricao = QStringLiteral("NOME_FI");
    }

    // Column 0 of the list's table holds the check state, column 1 the code and column 2 the
    // description.
    QStringList marcadas(ListaMarcavel& lista)
    {
        QStringList codigos;
        RecordSet& t = lista.Tabela();
        for (int linha = 0; linha < t.recordCount(); ++linha)
            if (t.valueAt(linha, 0).toBool())
                codigos << t.textAt(linha, 1);
        return codigos;
    }

    TempDatabase banco;
    Connection conexao;
    RecordingMessageBoxes caixas;
};

// Each activation with a setting missing reports only the first one missing, so adding one setting
// at a time walks the checks in their order; activation never succeeds and the table stays empty.
TEST_F(ListaMarcavelTest, ConfiguracaoVerificadaEmOrdem)
{
    ListaMarcavel lista;
    lista.SetAtivar(true);
    lista.SetSqlConnection(&conexao);
    lista.SetAtivar(true);
    lista.Sql = QStringList{"select COD_FI, NOME_FI from FILIAL"};
    lista.SetAtivar(true);
    lista.CampoCodigo = QStringLiteral("COD_FI");
    lista.SetAtivar(true);
    EXPECT_EQ(caixas.erros, QStringList({"Configure a propriedade SqlConnection!", "Configure a propriedade SQL!",
                                         "Configure a propriedade CampoCodigo!",
                                         "Configure a propriedade CampoDescricao!"}));
    EXPECT_FALSE(lista.Ativar());
    EXPECT_EQ(lista.Tabela().recordCount(), 0);
}

TEST_F(ListaMarcavelTest, PreencheDaConsultaAlternaEMarcaTodosMantendoALinha)
{
    ListaMarcavel lista;
    configurar(lista);
    lista.SetAtivar(true);
    ASSERT_TRUE(caixas.erros.isEmpty());
    RecordSet& t = lista.Tabela();
    ASSERT_EQ(t.recordCount(), 3);
    // Filling leaves the first record current; record numbers start at 1.
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_EQ(t.textAt(1, 1), QStringLiteral("2"));
    EXPECT_EQ(t.textAt(1, 2), QStringLiteral("Depósito Norte"));
    EXPECT_TRUE(marcadas(lista).isEmpty());

    lista.alternar(2);
    EXPECT_EQ(marcadas(lista), QStringList{"2"});
    // A second toggle of the same record unchecks it.
    lista.alternar(2);
    EXPECT_TRUE(marcadas(lista).isEmpty());

    t.setRecNo(3);
    lista.marcarTodos(true);
    EXPECT_EQ(marcadas(lista), QStringList({"1", "2", "3"}));
    // Checking or unchecking all leaves the current record where it was, here the third.
    EXPECT_EQ(t.recNo(), 3);
    lista.marcarTodos(false);
    EXPECT_TRUE(marcadas(lista).isEmpty());

    lista.SetAtivar(false);
    // Deactivating empties the table.
    EXPECT_EQ(t.recordCount(), 0);
    // A new connection while active fills again.
    lista.SetAtivar(true);
    lista.SetSqlConnection(&conexao);
    // While the list is active, a new connection refills the table from the query; the count of 3,
    // not 6, shows the old rows are replaced.
    EXPECT_EQ(t.recordCount(), 3);
}

} // namespace
