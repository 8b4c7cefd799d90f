// The record set with its own query: opening through the internal provider and applying its changes to a real
// database in one transaction.
#include "framework/KSClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

class ClientDataSet : public ::testing::Test
{
protected:
    // Three customers are inserted. The query is split into its select, where and order parts, and
    // the lower-case names "minimo" and "cod_cl" still match :MINIMO and COD_CL.
    ClientDataSet() : banco(TempDatabase::schemaScript())
    {
        banco.runScript("insert into CLIENTE (COD_CL, NOME_CL) values (1, 'Ana');\n"
                        "insert into CLIENTE (COD_CL, NOME_CL) values (2, 'Bia');\n"
                        "insert into CLIENTE (COD_CL, NOME_CL) values (3, 'Caio');\n");
        banco.configure(conexao);
        cds.setSQLConnection(&conexao);
        cds.definirModelo({"select COD_CL, NOME_CL, EMAIL_CL from CLIENTE", "where COD_CL >= :MINIMO", "order by COD_CL"});
        cds.setParam("minimo", 1);
        cds.setKeyFields({"cod_cl"});
    }

    // Reads the table directly, past the record set, one "code=name/email" string per row; a null
    // email gives an empty part.
    QStringList clientes()
    {
        Query q(&conexao);
        q.setSql("select COD_CL, NOME_CL, EMAIL_CL from CLIENTE order by COD_CL");
        q.open();
        QStringList linhas;
        for (q.first(); !q.eof(); q.next())
            linhas << q.value(0).toString() + '=' + q.value(1).toString() + '/' + q.value(2).toString();
        return linhas;
    }

    TempDatabase banco;
    Connection conexao;
    TKSClientDataSet cds;
};

TEST_F(ClientDataSet, SemConexaoOProviderInternoRecusa)
{
    TKSClientDataSet semConexao;
    semConexao.definirModelo({"select * from CLIENTE"});
    try {
        // With no connection set, opening raises a DbError instead of running the query.
        semConexao.Open();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "É necessário preencher a propriedade SQLConnection para utilizar o provider interno.");
    }
}

TEST_F(ClientDataSet, AplicaAlteracaoInclusaoEExclusaoComValoresLigados)
{
    QStringList estados;
    // The state is recorded on each change, so the test can check the exact sequence of edit,
    // insert and browse states.
    cds.OnStateChanged = [&](TKSClientDataSet& d) { estados << QString::number(int(d.state())); };
    // With a minimum of 2, only customers 2 and 3 are loaded, so customer 1 is never touched.
    cds.setParam("MINIMO", 2);
    cds.Open();
    ASSERT_EQ(cds.recordCount(), 2);
    EXPECT_EQ(cds.TabelaAtualizada(), "CLIENTE");

    cds.edit();
    cds.setValue("NOME_CL", "O'Brien");
    // The update finds the row by the key it had when loaded (2) and writes the new key 20.
    cds.setValue("COD_CL", 20);   // located by the key as loaded, the new key written
    cds.post();
    cds.append();
    cds.setValue("COD_CL", 9);
    cds.setValue("NOME_CL", "Nova'); delete from CLIENTE; --");
    // Cancelling drops the appended row, so code 9 never reaches the database.
    cds.cancel();
    cds.appendRecord({10, "Nova'); delete from CLIENTE; --", "n@x"});
    cds.locate("COD_CL", {3});
    cds.remove();
    using S = RecordSet::State;
    // Remove adds no state entry; there are six changes, one into and one out of each of edit,
    // append and appendRecord.
    EXPECT_EQ(estados, QStringList({QString::number(int(S::Edit)), QString::number(int(S::Browse)),
                                    QString::number(int(S::Insert)), QString::number(int(S::Browse)),
                                    QString::number(int(S::Insert)), QString::number(int(S::Browse))}));

    cds.ApplyUpdates();
    // The quoted, statement-like name is stored as written, which shows that values are sent
    // bound. Row 2 became 20, 10 was added and 3 deleted.
    EXPECT_EQ(clientes(), QStringList({"1=Ana/", "10=Nova'); delete from CLIENTE; --/n@x", "20=O'Brien/"}));
    EXPECT_EQ(cds.changeCount(), 0);
}

TEST_F(ClientDataSet, ViolacaoDeChaveVemComAMensagemDoBancoENadaEAplicado)
{
    cds.Open();
    cds.edit();
    cds.setValue("NOME_CL", "Ana alterada");
    cds.post();
    // Key 2 exists in the database but was not loaded as a new row, so the insert fails on the
    // server.
    cds.appendRecord({2, "Repetida"});   // the database already has 2
    try {
        cds.ApplyUpdates();
        FAIL() << "the key violation went unnoticed";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("violation of PRIMARY or UNIQUE KEY")) << e.message().toStdString();
    }
    // The whole batch is rolled back, including the edit of row 1 that came before the failing
    // insert.
    EXPECT_EQ(clientes(), QStringList({"1=Ana/", "2=Bia/", "3=Caio/"}));
    // The failed changes stay pending, so they can be corrected and applied again.
    EXPECT_EQ(cds.pendingChanges().size(), 2) << "the changes stay to be corrected";
}

TEST_F(ClientDataSet, RegistroSumidoNoBancoDesfazOLote)
{
    cds.Open();
    Query apaga(&conexao);
    apaga.setSql("delete from CLIENTE where COD_CL = 3");
    // Row 3 is deleted behind the record set's back, so the batched delete of that row finds
    // nothing to delete.
    apaga.execSql();
    cds.edit();
    cds.setValue("NOME_CL", "Ana 2");
    cds.post();
    cds.last();
    cds.remove();
    // The batch raises an error and rolls back, so the edit of row 1 is not applied either.
    EXPECT_THROW(cds.ApplyUpdates(), DbError);
    EXPECT_EQ(clientes(), QStringList({"1=Ana/", "2=Bia/"}));
}

} // namespace
