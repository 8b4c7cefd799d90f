// Lookup edits on the demo database: codes for SQL, general tables, the description and the validation with
// bound codes, and the generic search screen driven offscreen.
#include "framework/KSConfigPesq.h"
#include "framework/PesquisasRegistradas.h"
#include "framework/widgets/FPesquisaGeral.h"
#include "framework/widgets/KSComboEditPesq.h"
#include "framework/widgets/KSDBComboEditPesq.h"
#include "framework/widgets/KSDBEdit.h"
#include "platform/db/Connection.h"
#include "support/AplicacaoWidgets.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(CodigosPesquisa, CodigosParaSqlEListaSemRepeticao)
{
    // Codes are split on commas, trimmed, quoted, and any quote inside is doubled; for example
    // "12, 15" becomes "'12', '15'".
    EXPECT_EQ(codigosParaSql("12, 15"), "'12', '15'");
    EXPECT_EQ(codigosParaSql("O'Brien , a b"), "'O''Brien', 'a b'");
    EXPECT_EQ(acrescentarCodigo("", "7"), "7");
    EXPECT_EQ(acrescentarCodigo("7, 8", "8"), "7, 8");
    // A new code is appended after a bare comma with no space, and a code already in the list is
    // skipped.
    EXPECT_EQ(acrescentarCodigo("7", "9"), "7,9");
}

class LookupEdits : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        garantirAplicacao();
        // One database serves the whole suite: the schema, the demo data, and a table row whose
        // code holds a quote.
        banco = new TempDatabase(TempDatabase::schemaScript());
        banco->runScriptFile(TempDatabase::sourceFile("db/demo.sql"));
        banco->runScript("INSERT INTO TABELA (NUM_TA, COD_TA, DESC_TA) VALUES ('23', 'O''B', 'Ocre brilhante');\n");
    }
    static void TearDownTestSuite() { delete banco; }

    LookupEdits()
    {
        banco->configure(conexao);
        registrarPesquisas(registro);
        // Each test gets its own connection and search registry, and both are wired into the edit.
        edit.SqlConnection = &conexao;
        edit.ConfigPesquisa = &registro;
    }

    // Opens the search from the edit; `enquanto` drives the search screen once it shows.
    void pesquisar(const std::function<void(TfrmPesquisaGeral&)>& enquanto)
    {
        bool rodou = false;
        // A zero-delay timer runs inside the modal loop of `AbrirPesquisa` while the search screen
        // is up. It drives the screen and rejects it if it is still open, so `AbrirPesquisa`
        // returns.
        QTimer::singleShot(0, [&] {
            auto* tela = qobject_cast<TfrmPesquisaGeral*>(QApplication::activeModalWidget());
            ASSERT_NE(tela, nullptr);
            rodou = true;
            enquanto(*tela);
            if (tela->isVisible())
                tela->reject();
        });
        edit.AbrirPesquisa();
        EXPECT_TRUE(rodou);
    }

    static void duploClique(TfrmPesquisaGeral& tela, int linha)
    {
        auto* grade = tela.findChild<QTableView*>("dbgProcura");
        grade->selectRow(linha);
        // The signal is emitted directly, as a real double click would, after the row is selected.
        emit grade->doubleClicked(grade->model()->index(linha, 0));
    }

    static TempDatabase* banco;
    Connection conexao;
    TKSConfigPesq registro;
    RecordingMessageBoxes caixas;
    TKSComboEditPesq edit;
};

TempDatabase* LookupEdits::banco = nullptr;

TEST_F(LookupEdits, TabelasGeraisNosDoisSentidos)
{
    edit.setTabelasGerais(ltCores);
    // Picking a table type sets its code, and setting a code picks the type back.
    EXPECT_EQ(edit.CodigoTabela(), "23");
    edit.setCodigoTabela("CX");
    EXPECT_EQ(edit.TabelasGerais(), ltEmbalagem);
    edit.setCodigoTabela("38");   // employees: only the data-aware edit has them
    // Code "38" is unknown to the plain edit, so the earlier type stays.
    EXPECT_EQ(edit.TabelasGerais(), ltEmbalagem);
    TKSDBComboEditPesq dados;
    dados.setCodigoTabela("38");
    EXPECT_EQ(dados.TabelasGerais(), ltFuncionarios);
}

TEST_F(LookupEdits, DescricaoEValidacaoComOCodigoLigado)
{
    QLineEdit descricao;
    edit.Descricao_Tabela = "TABELA";
    edit.Descricao_CampoPesquisa = "COD_TA";
    edit.Descricao_CampoRetorno = "DESC_TA";
    edit.setTabelasGerais(ltCores);
    edit.Descricao_Ativar = true;
    edit.setText("PR");
    // Turning on the description with no target edit raises this error instead of looking anything
    // up.
    EXPECT_EQ(caixas.erros, QStringList({"A propriedade Descricao_Edit deve ser preenchida!"}));
    edit.Descricao_Edit = &descricao;
    edit.setText("O'B");
    // The code with a quote is still found and its description filled in.
    EXPECT_EQ(descricao.text(), "Ocre brilhante");
    EXPECT_TRUE(edit.PermitirApenasUmCodigo);
    edit.setText("X' or '1'='1");
    // The injected-looking text matches no code, so the description is cleared.
    EXPECT_EQ(descricao.text(), "") << "an unknown code clears the description";

    edit.Descricao_ValidarCodigo = true;
    EXPECT_FALSE(edit.ValidarCodigo());
    EXPECT_EQ(caixas.erros.last(), "Código Inválido! Verifique se o código digitado está correto e tente novamente.");
    // The code is compared with LIKE, so "B%" matches.
    edit.setText("B%");   // like semantics stay
    EXPECT_TRUE(edit.ValidarCodigo());
    edit.setCodigoTabela("CX");
    // Once the table code is set, the search only looks inside that table, where "B%" finds
    // nothing.
    EXPECT_FALSE(edit.ValidarCodigo()) << "the table code narrows the search";
}

TEST_F(LookupEdits, EditDeDadosExigeUmaDasDuasDescricoes)
{
    TKSDBComboEditPesq dados;
    dados.SqlConnection = &conexao;
    dados.Descricao_Tabela = "CLIENTE";
    dados.Descricao_CampoPesquisa = "COD_CL";
    dados.Descricao_CampoRetorno = "NOME_CL";
    dados.Descricao_Ativar = true;
    dados.setText("901");
    QLineEdit simples;
    TKSDBEdit deDados;
    dados.Descricao_Edit = &simples;
    dados.Descricao_DBEdit = &deDados;
    dados.setText("902");
    // The first text raised the error for neither target set, and the second raised the error for
    // both being set.
    EXPECT_EQ(caixas.erros, QStringList({"A propriedade Descricao_Edit ou Descricao_DBEdit deve ser preenchida!",
                                         "Não é possível preencher a Descricao_Edit e Descricao_DBEdit no mesmo "
                                         "Componente!"}));
    dados.Descricao_Edit = nullptr;
    RecordSet pedido;
    for (const char* nome : {"CLIENTE", "NOME"}) {
        FieldDef f;
        f.name = nome;
        f.size = 60;
        pedido.addField(f);
    }
    pedido.createDataSet();
    pedido.appendRecord({"900", "Marketplace Clientes Diversos"});
    dados.setDataSource(&pedido, "CLIENTE");
    deDados.setDataSource(&pedido, "NOME");
    EXPECT_EQ(dados.text(), "900");
    pedido.edit();
    // While the record is being edited, the new code also writes the customer's name into the
    // bound NOME field.
    dados.setText("901");
    EXPECT_EQ(deDados.text(), "Padaria O'Brien");
    pedido.post();
    EXPECT_EQ(pedido.asString("CLIENTE"), "901");
    EXPECT_EQ(pedido.asString("NOME"), "Padaria O'Brien");
    // Outside edit mode, only the controls are updated and the record keeps the values it had
    // after the post.
    dados.setText("902");   // not editing: only the controls change
    EXPECT_EQ(pedido.asString("NOME"), "Padaria O'Brien");
}

TEST_F(LookupEdits, DigitacaoSoDeNumeros)
{
    edit.PermitirApenasNumeros = true;
    // With numbers only, letters and spaces are dropped, but commas still separate codes.
    QTest::keyClicks(&edit, "1a,2 ");
    EXPECT_EQ(edit.text(), "1,2");
    edit.clear();
    edit.PermitirApenasUmCodigo = true;
    // In single-code mode the comma is dropped too.
    QTest::keyClicks(&edit, "1a,2");
    EXPECT_EQ(edit.text(), "12");
}

TEST_F(LookupEdits, PesquisaComUmCodigoFechaComOk)
{
    edit.PermitirApenasUmCodigo = true;
    pesquisar([](TfrmPesquisaGeral& tela) {
        tela.edtFiltro->setText("o'brien");
        tela.Pesquisar();
        // Exactly one row must match, so OK returns that row's code.
        ASSERT_EQ(tela.findChild<QTableView*>("dbgProcura")->model()->rowCount(), 1);
        tela.findChild<QPushButton*>("btnOk")->click();
    });
    EXPECT_EQ(edit.text(), "901");
}

TEST_F(LookupEdits, ListaPorDuplosCliquesSemRepetir)
{
    edit.setText("900");
    pesquisar([](TfrmPesquisaGeral& tela) {
        tela.edtFiltro->setText("a");
        tela.Pesquisar();   // ordered by name: Calçados Boa Praça (902), Marketplace (900), Padaria O'Brien (901)
        ASSERT_EQ(tela.findChild<QTableView*>("dbgProcura")->model()->rowCount(), 3);
        // Rows are 0 = 902, 1 = 900, 2 = 901. Starting from "900", row 2 adds 901, its repeat is
        // skipped, row 0 adds 902, and row 1 is already present, which gives "900,901,902".
        duploClique(tela, 2);
        duploClique(tela, 2);
        duploClique(tela, 0);
        duploClique(tela, 1);
        EXPECT_TRUE(tela.isVisible()) << "the search stays open while codes are picked";
    });
    EXPECT_EQ(edit.text(), "900,901,902");
}

TEST_F(LookupEdits, PesquisaGeralServeOsTiposDoBancoDeDemonstracao)
{
    for (TKSTabelaPesquisa tipo : {tpCliente, tpProduto, tpFornecedor, tpTransportadora, tpRepresentante, tpFilial,
                                   tpTabelas}) {
        auto tela = criarTelaPesquisa(*registro.Localizar(tipo), &conexao, nullptr);
        ASSERT_NE(tela, nullptr) << tipo;
        // Every type is filtered on table code "23" and must return at least one row with a key.
        tela->findChild<QLineEdit*>("edtCodTabela")->setText("23");
        tela->Pesquisar();
        EXPECT_GT(tela->findChild<QTableView*>("dbgProcura")->model()->rowCount(), 0) << tipo;
        EXPECT_FALSE(tela->CodigoAtual(registro.Localizar(tipo)->CampoChave).isEmpty()) << tipo;
    }
    // No search screen exists for cities, so creating one returns null and opening it from the
    // edit raises exactly one error.
    EXPECT_EQ(criarTelaPesquisa(*registro.Localizar(tpCidades), &conexao, nullptr), nullptr);
    edit.Tabelas = tpCidades;
    edit.AbrirPesquisa();
    EXPECT_EQ(caixas.erros, QStringList({"A tela de pesquisa TfrmPesquisa não está disponível nesta estação."}));
    EXPECT_TRUE(caixas.erros.size() == 1);
}

} // namespace
