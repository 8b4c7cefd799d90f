// The screen-parameter editor on the check screen's parameters: a changed value is logged and stored, and the
// check screen reads it when it is next opened.
#include "ConferenciaFixture.h"
#include "check/ParametrosConferencia.h"
#include "framework/MenuTela.h"
#include "framework/widgets/FMdiChild.h"
#include "framework/widgets/FParametrosTela.h"
#include "support/AplicacaoWidgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTimer>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

class ParametrosTela : public ConferenciaFixture
{
protected:
    static void SetUpTestSuite()
    {
        garantirAplicacao();
        declararParametrosConferencia();
    }

    // The editor's value widget of the named parameter.
    template <typename Editor>
    static Editor* valorDe(TfrmParametrosTela& editor, const QString& nome)
    {
        QTableWidget* grade = editor.grdParametros;
        for (int linha = 0; linha < grade->rowCount(); ++linha)
            if (grade->item(linha, TfrmParametrosTela::cNome)->text() == nome)
                return qobject_cast<Editor*>(grade->cellWidget(linha, TfrmParametrosTela::cValor));
        return nullptr;
    }

    QStringList log()
    {
        Query q(sistema->Conexao);
        q.setSql("select CHAVE_LG, ARQ_LG, CAMPO_LG, VRANT_LG, VRATU_LG from LOG_SISTEMA order by ID_LG");
        q.open();
        QStringList linhas;
        for (q.first(); !q.eof(); q.next())
            linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString(), q.value(4).toString()}.join(" ~ ");
        return linhas;
    }
};

TEST_F(ParametrosTela, EtiquetaAImprimirAlteradaELogadaEVistaNaProximaAbertura)
{
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "NENHUMA");
    EXPECT_EQ(abrirTela().FModoImpressao, TelaConferencia::miNenhum);

    TfrmParametrosTela editor(*sistema, kTelaConferencia, kTituloTelaConferencia);
    EXPECT_EQ(editor.grdParametros->rowCount(), 5);
    auto* etiqueta = valorDe<QComboBox>(editor, "ETIQUETA_A_IMPRIMIR");
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_EQ(etiqueta->currentText(), "NENHUMA");
    etiqueta->setCurrentText("ETIQUETA");
    ASSERT_TRUE(editor.Gravar());

    EXPECT_EQ(log(), QStringList({"CONF_ITENS_PEDIDO ~ PARAM ~ ETIQUETA_A_IMPRIMIR ~ NENHUMA ~ ETIQUETA"}));
    EXPECT_EQ(sistema->LerParametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR"), "ETIQUETA");
    EXPECT_EQ(abrirTela().FModoImpressao, TelaConferencia::miEtiqueta);

    EXPECT_EQ(caixas.informacoes, QStringList({"Gravado:\nETIQUETA_A_IMPRIMIR = \"ETIQUETA\" (antes \"NENHUMA\")\n\n"
                                               "Vale a partir da próxima abertura da tela."}));
    ASSERT_TRUE(editor.Gravar());   // unchanged: nothing stored, nothing logged, and said so
    EXPECT_EQ(log().size(), 1);
    EXPECT_EQ(caixas.informacoes.last(), QStringLiteral("Nenhum valor foi alterado: nada a gravar."));
}

// The report code names a stored report or is refused, naming the code; nothing is stored then.
TEST_F(ParametrosTela, CodigoDeRelatorioPrecisaExistir)
{
    executar("insert into REPORTS (CODIGO_RP, DESCRICAO_RP, FORMULARIO_RP) values (13, 'DANFE', 'frmConferencia_Logistica')");
    TfrmParametrosTela editor(*sistema, kTelaConferencia, kTituloTelaConferencia);
    valorDe<QLineEdit>(editor, "CODRELATORIO_A_IMPRIMIR")->setText("999");
    EXPECT_FALSE(editor.Gravar());
    EXPECT_EQ(caixas.erros, QStringList({"Não existe relatório de código 999 (parâmetro CODRELATORIO_A_IMPRIMIR)."}));
    EXPECT_EQ(sistema->LerParametro("CONF_ITENS_PEDIDO", "CODRELATORIO_A_IMPRIMIR"), "");
    valorDe<QLineEdit>(editor, "CODRELATORIO_A_IMPRIMIR")->setText("13");
    EXPECT_TRUE(editor.Gravar());
    EXPECT_EQ(sistema->LerParametro("CONF_ITENS_PEDIDO", "CODRELATORIO_A_IMPRIMIR"), "13");
}

// Enter after a value goes to the next value, and on the last one saves: no edit is lost to a default button.
// Closing with edits not saved asks, and No (the default) keeps the window and the edit.
TEST_F(ParametrosTela, EnterSegueOuGravaEFecharPerguntaAntes)
{
    TfrmParametrosTela editor(*sistema, kTelaConferencia, kTituloTelaConferencia);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    auto* codigo = valorDe<QLineEdit>(editor, "CODRELATORIO_A_IMPRIMIR");
    auto* ultimo = valorDe<QComboBox>(editor, "GERAR_DUP_XML_NF_AVISTA");
    ASSERT_TRUE(codigo && ultimo);
    codigo->setFocus();
    QTest::keyClicks(codigo, "12a");
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(codigo->text(), "12a");
    EXPECT_EQ(QApplication::focusWidget(), valorDe<QComboBox>(editor, "BIPAR_EMBARQUE_NOTAFISCAL"));

    caixas.resposta = false;
    editor.reject();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(caixas.confirmacoes, QStringList({"Os valores alterados de CODRELATORIO_A_IMPRIMIR não foram gravados. "
                                                "Fechar sem gravar?"}));

    // Enter on the last value saves: here it is refused (not a number), and the edit stays to be fixed.
    ultimo->setFocus();
    QTest::keyClick(ultimo, Qt::Key_Return);
    EXPECT_EQ(caixas.erros, QStringList({"O parâmetro CODRELATORIO_A_IMPRIMIR aceita apenas números inteiros."}));
    EXPECT_EQ(QApplication::focusWidget(), codigo);
    codigo->clear();
    ultimo->setFocus();
    ultimo->setCurrentText("S");
    QTest::keyClick(ultimo, Qt::Key_Return);
    EXPECT_EQ(sistema->LerParametro("EMISNOTA", "GERAR_DUP_XML_NF_AVISTA"), "S");
    EXPECT_TRUE(editor.Alterados().isEmpty());
    caixas.confirmacoes.clear();
    editor.reject();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(caixas.confirmacoes.isEmpty());
}

TEST_F(ParametrosTela, ValorForaDoTipoNaoGravaNada)
{
    TfrmParametrosTela editor(*sistema, kTelaConferencia, kTituloTelaConferencia);
    valorDe<QComboBox>(editor, "ETIQUETA_A_IMPRIMIR")->setCurrentText("DOCUMENTO");
    valorDe<QLineEdit>(editor, "CODRELATORIO_A_IMPRIMIR")->setText("12a");
    EXPECT_FALSE(editor.Gravar());
    EXPECT_EQ(caixas.erros, QStringList({"O parâmetro CODRELATORIO_A_IMPRIMIR aceita apenas números inteiros."}));
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(sistema->LerParametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR"), "");
}

// Every column title shows whole as drawn: its section is at least as wide as the title in the header's font; the
// values are in view at the window's own size, without scrolling.
TEST_F(ParametrosTela, TitulosInteirosEValoresVisiveis)
{
    TfrmParametrosTela editor(*sistema, kTelaConferencia, kTituloTelaConferencia);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    auto* grade = editor.findChild<QTableWidget*>(QStringLiteral("grdParametros"));
    ASSERT_TRUE(grade);
    const QFontMetrics medida(grade->horizontalHeader()->font());
    for (int coluna = 0; coluna < grade->columnCount(); ++coluna) {
        const QString titulo = grade->horizontalHeaderItem(coluna)->text();
        EXPECT_GE(grade->horizontalHeader()->sectionSize(coluna), medida.horizontalAdvance(titulo) + 8) << titulo.toStdString();
    }
    const QHeaderView* cabecalho = grade->horizontalHeader();
    const int fimDoValor = cabecalho->sectionViewportPosition(TfrmParametrosTela::cValor)
                           + cabecalho->sectionSize(TfrmParametrosTela::cValor);
    EXPECT_GE(cabecalho->sectionViewportPosition(TfrmParametrosTela::cValor), 0);
    EXPECT_LE(fimDoValor, grade->viewport()->width());
    for (int linha = 0; linha < grade->rowCount(); ++linha) {
        QWidget* valor = grade->cellWidget(linha, TfrmParametrosTela::cValor);
        EXPECT_GE(valor->width(), valor->sizeHint().width()) << linha;
    }
}

TEST_F(ParametrosTela, EntradaDoMenuDaTelaSoParaOSuporteAbreOEditor)
{
    registrarParametrosTelaNoMenu();
    TfMdiChild tela(nullptr, "Varnek.exe", sistema.get());
    tela.setObjectName("frmConferencia");
    tela.setWindowTitle("Tela de teste");
    QAction* entrada = tela.EntradaMenu(EntradaMenuTela::mmParametro);
    tela.PrepararMenu();
    EXPECT_FALSE(entrada->isVisible());
    sistema->Usuario = UsuarioSuporteFabricante;
    tela.PrepararMenu();
    ASSERT_TRUE(entrada->isVisible());
    ASSERT_TRUE(entrada->isEnabled());

    QString titulo;
    int linhas = 0;
    QTimer::singleShot(0, [&] {
        if (auto* editor = qobject_cast<TfrmParametrosTela*>(QApplication::activeModalWidget())) {
            titulo = editor->windowTitle();
            linhas = editor->grdParametros->rowCount();
            editor->reject();
        }
    });
    entrada->trigger();
    // The screen's own title: nothing of the program file's name.
    EXPECT_EQ(titulo, "Parâmetros da Tela - Tela de teste");
    EXPECT_EQ(linhas, 5);
}

} // namespace
