// The activity log written by the global data module and by TdmLog, read back from the log table of a real
// database.
#include "framework/DGlobal.h"
#include "framework/DLog.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Connection.h"
#include "startup/InstalacaoTeste.h"
#include "startup/Sistema.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

// Fields default to text of 120 characters; decimals get precision 18 and scale 2.
FieldDef campo(const char* nome, FieldType tipo = FieldType::String, int tamanho = 120)
{
    FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    if (tipo == FieldType::Decimal) {
        f.precision = 18;
        f.scale = 2;
    }
    return f;
}

class LogAlteracoes : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // One database serves the whole suite; the settings point both the DB and ACESSO paths at
        // it and are in place before the global module and the system's connections are created
        // and configured.
        banco = new TempDatabase(TempDatabase::schemaScript());
        inst = new InstalacaoTeste;
        inst->parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[Paths]\nDB=%1\nACESSO=%1\n")
                             .arg(banco->path()));
        modulo = new TDmGlobal;
        Sistema().CriarConexoes();
        Sistema().ConfigurarConexoes();
    }
    static void TearDownTestSuite()
    {
        // Destroyed in reverse order of creation: the module first, then the settings, then the
        // database.
        delete modulo;
        delete inst;
        delete banco;
    }
    void SetUp() override
    {
        // Emptying the log table before each test keeps registros to that test's rows; clearing
        // the user leaves USUARIO_LG empty, the empty part between " ~  ~ " in the expected rows.
        executar("delete from LOG_SISTEMA");
        Sistema().Usuario.clear();
    }

    static void executar(const QString& sql)
    {
        Query q(Sistema().Conexao);
        q.setSql(sql);
        q.execSql();
    }

    // The log rows in order: key, table, field, user, before, after joined by " ~ ".
    static QStringList registros()
    {
        Query q(Sistema().Conexao);
        q.setSql("select CHAVE_LG, ARQ_LG, CAMPO_LG, USUARIO_LG, VRANT_LG, VRATU_LG, DATA_LG from LOG_SISTEMA "
                 "order by ID_LG");
        q.open();
        QStringList linhas;
        for (q.first(); !q.eof(); q.next()) {
            // The time of writing varies, so each row is only checked for a valid one, and it is
            // left out of the joined text.
            EXPECT_TRUE(q.value("DATA_LG").toDateTime().isValid());
            QStringList partes;
            for (int c = 0; c < 6; ++c)
                partes << q.value(c).toString();
            linhas << partes.join(" ~ ");
        }
        return linhas;
    }

    // A set loaded with rows and its change log cleared, as one read from the database.
    static void carregar(RecordSet& conjunto, const QList<FieldDef>& campos, const QList<QVariantList>& linhas)
    {
        for (const FieldDef& f : campos)
            conjunto.addField(f);
        conjunto.createDataSet();
        for (const QVariantList& linha : linhas)
            conjunto.appendRecord(linha);
        // Merging the change log makes the loaded rows the baseline, so only the edits, inserts
        // and removals made afterwards reach LogChanges.
        conjunto.mergeChangeLog();
    }

    static TempDatabase* banco;
    static InstalacaoTeste* inst;
    static TDmGlobal* modulo;
    RecordingMessageBoxes caixas;
};

TempDatabase* LogAlteracoes::banco = nullptr;
InstalacaoTeste* LogAlteracoes::inst = nullptr;
TDmGlobal* LogAlteracoes::modulo = nullptr;

TEST_F(LogAlteracoes, NomeDoClienteAlteradoDaUmaEntradaComAntesEDepois)
{
    RecordSet clientes;
    carregar(clientes, {campo("COD_CL", FieldType::Integer), campo("NOME_CL"), campo("EMAIL_CL")},
             {{1, "Ana", QVariant()}, {2, "Bia", "b@x"}});
    clientes.first();
    clientes.edit();
    clientes.setValue("NOME_CL", "Ana Maria");
    clientes.setValue("EMAIL_CL", "");   // no value to an empty text: the same text, no entry
    clientes.post();
    modulo->LogChanges("cliente", clientes);
    // One entry per changed field: the key from COD_CL, the field's name, then the old and new
    // values.
    EXPECT_EQ(registros(), QStringList({"1 ~ cliente ~ NOME_CL ~  ~ Ana ~ Ana Maria"}));
}

TEST_F(LogAlteracoes, InclusaoEExclusaoNoMesmoLote)
{
    RecordSet itens;
    carregar(itens, {campo("PEDIDO_IT"), campo("ITEM_IT", FieldType::Integer), campo("PROD_IT")},
             {{"P1", 1, "A"}, {"P1", 2, "B"}});
    itens.appendRecord({"P1", 3, "C"});
    itens.first();
    itens.remove();
    modulo->LogChanges("ITENSPV", itens);
    // A key of several fields is joined with "|"; an insert or a removal gives a single entry
    // whose field, before and after all read INSERIDO or EXCLUIDO, and here the insert is listed
    // first.
    EXPECT_EQ(registros(), QStringList({"P1|3 ~ ITENSPV ~ INSERIDO ~  ~ INSERIDO ~ INSERIDO",
                                        "P1|1 ~ ITENSPV ~ EXCLUIDO ~  ~ EXCLUIDO ~ EXCLUIDO"}));
}

TEST_F(LogAlteracoes, TresTabelasDescrevemInclusoesEExclusoesASeuModo)
{
    RecordSet embalagem, lancamentos, ficha;
    carregar(embalagem, {campo("ID_EB", FieldType::Integer), campo("NUMERACAO_IT"), campo("QTPARES_IT")},
             {{1, "38", "12"}});
    embalagem.setIndexFieldNames("ID_EB");
    embalagem.remove();
    embalagem.appendRecord({2, "40", "6"});
    carregar(lancamentos, {campo("CODLANCTO_LA", FieldType::Integer), campo("DOCTO_LA"), campo("FILIAL_LA"),
                           campo("CONTA_LA"), campo("DEBCRED_LA"), campo("DATA_LA", FieldType::Date),
                           campo("VALOR_LA", FieldType::Decimal)},
             {{7, "D1", "1", "C9", "D", QDate(2024, 5, 10), 1234.5}, {8, "D2", "1", "C9", "C", QDate(2024, 5, 11), 3}});
    // After the first record is removed, edit acts on the record that became current, code 8.
    lancamentos.first();
    lancamentos.remove();
    lancamentos.edit();
    lancamentos.setValue("DOCTO_LA", "D3");
    lancamentos.post();
    carregar(ficha, {campo("ID_FICHA_CORTE_FS", FieldType::Integer), campo("SETOR_FS"), campo("FUNCIONARIO_FS"),
                     campo("DATA_SAIDA_FS", FieldType::DateTime)},
             {{5, "CORTE", "Rui", QDateTime(QDate(2024, 5, 10), QTime(14, 35, 10))}});
    ficha.setIndexFieldNames("ID_FICHA_CORTE_FS");
    ficha.remove();
    ficha.appendRecord({6, "CORTE", "Ana", QDateTime(QDate(2024, 5, 11), QTime(8, 0))});

    modulo->LogChanges("ITENSPV_EMBALAGEM", embalagem);
    modulo->LogChanges("Lancto", lancamentos);
    modulo->LogChanges("FICHA_CORTE_ATU_SETOR", ficha);
    // Each of these tables logs in its own way. The packaging removal and insert use NUMERACAO_IT
    // and QTPARES_IT as before and after. A Lancto removal has a five-field key and, as its before
    // value, the date as day/month/year and the amount with a dot for thousands and a comma for
    // decimals, while its edit uses the one-field key 8. The cutting-record removal carries all
    // fields joined by "|" with the time cut to minutes, and its insert writes no entry.
    EXPECT_EQ(registros(), QStringList({"1 ~ ITENSPV_EMBALAGEM ~ EXCLUIDO ~  ~ 38 ~ 12",
                                        "2 ~ ITENSPV_EMBALAGEM ~ INSERIDO ~  ~ 40 ~ 6",
                                        "7|D1|1|C9|D ~ Lancto ~ EXCLUIDO ~  ~ Data: 10/05/2024 - Valor: 1.234,50 ~ ",
                                        "8 ~ Lancto ~ DOCTO_LA ~  ~ D2 ~ D3",
                                        "5 ~ FICHA_CORTE_ATU_SETOR ~ EXCLUIDO ~  ~ 5|CORTE|Rui|10/05/2024 14:35 ~ "}));
}

TEST_F(LogAlteracoes, ChaveDoCatalogoEDoIndice)
{
    RecordSet padronizacoes, semChave, semNada;
    carregar(padronizacoes, {campo("PROD_PP"), campo("PADRONIZ_PP"), campo("DESC_PP")}, {{"P1", "01", "Azul"}});
    padronizacoes.edit();
    padronizacoes.setValue("DESC_PP", "Azul claro");
    padronizacoes.post();
    carregar(semChave, {campo("A"), campo("B")}, {{"a1", "b1"}});
    semChave.setIndexFieldNames("B;A");
    semChave.remove();
    carregar(semNada, {campo("A")}, {{"a1"}});
    semNada.remove();

    modulo->LogChanges("PADRONIZ_PRODUTO", padronizacoes);   // not in the fixed list: the catalogue's key
    modulo->LogChanges("SEM_CHAVE", semChave);
    modulo->LogChanges("SEM_NADA", semNada);
    // Without a catalogue key, SEM_CHAVE takes its index fields in index order, B then A, giving
    // "b1|a1"; SEM_NADA has neither and logs an empty key.
    EXPECT_EQ(registros(), QStringList({"P1|01 ~ PADRONIZ_PRODUTO ~ DESC_PP ~  ~ Azul ~ Azul claro",
                                        "b1|a1 ~ SEM_CHAVE ~ EXCLUIDO ~  ~ EXCLUIDO ~ EXCLUIDO",
                                        " ~ SEM_NADA ~ EXCLUIDO ~  ~ EXCLUIDO ~ EXCLUIDO"}));
}

TEST_F(LogAlteracoes, CadaEscritorCortaOsValoresNosSeusTamanhos)
{
    const QString longo = QString("0123456789").repeated(12);   // 120 characters
    const QString tabela = "TABELA_DE_NOME_BEM_COMPRIDO_COM_40_LETRA";
    // Twenty-five characters, which both writers cut to 20.
    Sistema().Usuario = "usuario-de-vinte-e-cinco!";
    // Takes key, table, field, before and after; the module cuts the key and the field to 30, the
    // table to 25, the user to 20 and the before value to 100.
    modulo->WriteLog(longo, tabela, longo.left(40), longo, "curto");
    TdmLog log(nullptr, Sistema().Conexao, Sistema().Usuario);
    // TdmLog takes its connection and user when built; it keeps the 40-character table and field
    // whole and cuts the key to 30 and the value to 100.
    log.WriteLog(longo, tabela, longo.left(40), "curto", longo);
    EXPECT_EQ(registros(),
              QStringList({longo.left(30) + " ~ " + tabela.left(25) + " ~ " + longo.left(30)
                               + " ~ usuario-de-vinte-e-c ~ " + longo.left(100) + " ~ curto",
                           longo.left(30) + " ~ " + tabela + " ~ " + longo.left(40)
                               + " ~ usuario-de-vinte-e-c ~ curto ~ " + longo.left(100)}));
}

TEST_F(LogAlteracoes, SemAlteracoesNadaEGravado)
{
    RecordSet vazio;
    carregar(vazio, {campo("A")}, {{"a"}});
    modulo->LogChanges("CLIENTE", vazio);
    // A set with no change since its load writes no row.
    EXPECT_TRUE(registros().isEmpty());
}

} // namespace
