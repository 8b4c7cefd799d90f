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
            if (grade->item(linha, 1)->text() == nome)
                return qobject_cast<Editor*>(grade->cellWidget(linha, 5));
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

    TfrmParametrosTela editor(*sistema, kTelaConferencia, "Varnek.exe/Parametros");
    EXPECT_EQ(editor.grdParametros->rowCount(), 5);
    auto* etiqueta = valorDe<QComboBox>(editor, "ETIQUETA_A_IMPRIMIR");
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_EQ(etiqueta->currentText(), "NENHUMA");
    etiqueta->setCurrentText("ETIQUETA");
    ASSERT_TRUE(editor.Gravar());

    EXPECT_EQ(log(), QStringList({"CONF_ITENS_PEDIDO ~ PARAM ~ ETIQUETA_A_IMPRIMIR ~ NENHUMA ~ ETIQUETA"}));
    EXPECT_EQ(sistema->LerParametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR"), "ETIQUETA");
    EXPECT_EQ(abrirTela().FModoImpressao, TelaConferencia::miEtiqueta);

    ASSERT_TRUE(editor.Gravar());   // unchanged: stored again, not logged
    EXPECT_EQ(log().size(), 1);
}

TEST_F(ParametrosTela, ValorForaDoTipoNaoGravaNada)
{
    TfrmParametrosTela editor(*sistema, kTelaConferencia, "Varnek.exe/Parametros");
    valorDe<QComboBox>(editor, "ETIQUETA_A_IMPRIMIR")->setCurrentText("DOCUMENTO");
    valorDe<QLineEdit>(editor, "CODRELATORIO_A_IMPRIMIR")->setText("12a");
    EXPECT_FALSE(editor.Gravar());
    EXPECT_EQ(caixas.erros, QStringList({"O parâmetro CODRELATORIO_A_IMPRIMIR aceita apenas números inteiros."}));
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(sistema->LerParametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR"), "");
}

// Every column title shows whole as drawn: its section is at least as wide as the title in the header's font.
TEST_F(ParametrosTela, TitulosDasColunasInteiros)
{
    TfrmParametrosTela editor(*sistema, kTelaConferencia, "Varnek.exe/Parametros");
    editor.show();
    auto* grade = editor.findChild<QTableWidget*>(QStringLiteral("grdParametros"));
    ASSERT_TRUE(grade);
    const QFontMetrics medida(grade->horizontalHeader()->font());
    for (int coluna = 0; coluna < grade->columnCount(); ++coluna) {
        const QString titulo = grade->horizontalHeaderItem(coluna)->text();
        EXPECT_GE(grade->horizontalHeader()->sectionSize(coluna), medida.horizontalAdvance(titulo) + 8) << titulo.toStdString();
    }
}

TEST_F(ParametrosTela, EntradaDoMenuDaTelaSoParaOSuporteAbreOEditor)
{
    registrarParametrosTelaNoMenu();
    TfMdiChild tela(nullptr, "Varnek.exe", sistema.get());
    tela.setObjectName("frmConferencia");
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
    EXPECT_EQ(titulo, "Parâmetros da Tela - Varnek.exe/Parametros");
    EXPECT_EQ(linhas, 5);
}

} // namespace
