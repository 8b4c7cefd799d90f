// The input controls on the offscreen platform: branch fields, the edit's modes, the value combo, the radio group
// and the check list on a real Firebird table.
#include "framework/ValoresCombo.h"
#include "framework/widgets/KSCheckList.h"
#include "framework/widgets/KSComboBox.h"
#include "framework/widgets/KSEdit.h"
#include "framework/widgets/KSFilialEdit.h"
#include "framework/widgets/KSRadioGroup.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Connection.h"
#include "support/AplicacaoWidgets.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempDatabase.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Fixture with one shown window holding the branch field followed by a plain line edit, so that
// Tab out of the branch field has a widget to move to.
class ControlesEntradaTest : public ::testing::Test
{
protected:
    // Runs before any fixture is constructed, so the QWidget members below always find an
    // application object.
    static void SetUpTestSuite() { garantirAplicacao(); }

    void SetUp() override
    {
        // The layout reparents both fields into tela, which then deletes them with itself. Adding
        // filial first puts proximo next in the Tab order.
        auto* layout = new QVBoxLayout(&tela);
        layout->addWidget(filial);
        layout->addWidget(proximo);
        tela.show();
        // The focus assertions below depend on this window being the active one.
        QApplication::setActiveWindow(&tela);
    }

    // Types the code into the branch field and leaves it by Tab.
    void sair(const QString& codigo)
    {
        // Clearing first keeps earlier typing out of the code being left.
        filial->setFocus();
        filial->clear();
        QTest::keyClicks(filial, codigo);
        QTest::keyClick(filial, Qt::Key_Tab);
        // Lets the focus change and the field's check on leaving run before the test looks at the
        // colours and the message boxes.
        QApplication::processEvents();
    }

    QWidget tela;
    // Created without a parent; SetUp gives them to tela, and tela, declared before them, deletes
    // them when the fixture is destroyed.
    TKSFilialEdit* filial = new TKSFilialEdit;
    QLineEdit* proximo = new QLineEdit;
    // Collects the error boxes in caixas.erros, so the test can read them without any modal
    // dialog.
    RecordingMessageBoxes caixas;
};

TEST_F(ControlesEntradaTest, FilialAutorizadaVerdeRecusadaVermelhaComOFocoMantido)
{
    // Only codes 1 and 3 are authorized, so "3" is accepted: the base turns green, focus moves on,
    // and no error is shown.
    filial->SetFilial_Autorizada({"1", "3"});
    sair("3");
    EXPECT_EQ(filial->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_TRUE(proximo->hasFocus());
    EXPECT_TRUE(caixas.erros.isEmpty());

    // The letter is refused on typing, leaving "2". That code is not authorized, so the field
    // turns red with white text, shows exactly one error, and keeps the focus.
    sair("2a");   // the letter is not taken
    EXPECT_EQ(filial->text(), QStringLiteral("2"));
    EXPECT_EQ(filial->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(filial->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(caixas.erros, QStringList{"Filial inválida."});
    EXPECT_TRUE(filial->hasFocus());

    // An empty list lifts the restriction: the default palette comes back, no second error
    // appears, and Value() reads the text as an integer.
    filial->SetFilial_Autorizada({});
    sair("2");
    EXPECT_EQ(filial->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
    EXPECT_EQ(caixas.erros.size(), 1);
    EXPECT_EQ(filial->Value(), 2);
    filial->clear();
    // An empty field reads as 0.
    EXPECT_EQ(filial->Value(), 0);
}

TEST_F(ControlesEntradaTest, FilialLigadaAUmCampoDoRecordSet)
{
    RecordSet dados;
    dados.addField({QStringLiteral("FILIAL"), FieldType::Integer});
    dados.createDataSet();
    // A single record holding FILIAL 7; SetCampo shows the current record's value.
    dados.appendRecord({7});
    TKSDBFilialEdit campo;
    campo.SetCampo(&dados, QStringLiteral("FILIAL"));
    EXPECT_EQ(campo.Value(), 7);
    campo.setText(QStringLiteral("9"));
    // Emitting editingFinished stands for leaving the field, which writes 9 back into the record
    // set.
    emit campo.editingFinished();
    EXPECT_EQ(dados.asInteger(QStringLiteral("FILIAL")), 9);
}

TEST_F(ControlesEntradaTest, EditSomenteNumerosEModoLeitorSemMenu)
{
    TKSEdit edit;
    // In digits-only mode, both 'a' and '-' are dropped from "1a2-3".
    edit.SetPermitirSomenteNumeros(true);
    edit.SetAlignment(Qt::AlignRight);
    QTest::keyClicks(&edit, QStringLiteral("1a2-3"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    EXPECT_EQ(edit.Alignment(), Qt::AlignRight);

    // In barcode-reader mode, the context menu is refused with an error box instead of being
    // shown.
    edit.SetLeitorCodBarras(true);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2));
    QApplication::sendEvent(&edit, &menu);
    EXPECT_EQ(caixas.erros, QStringList{"Opção inválida!"});
}

TEST_F(ControlesEntradaTest, ComboComValoresFalhaNoItemSemValor)
{
    TKSComboBox combo;
    // An empty combo has no selection and yields an empty string.
    EXPECT_EQ(combo.SelectedValue(), QString());
    combo.addItems({"Um", "Dois", "Três"});
    // Values is matched to the items by index. "Três" at index 2 has no value, so asking for it
    // throws EValorNaoEncontrado.
    combo.Values = QStringList{"1", "2"};
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.SelectedValue(), QStringLiteral("2"));
    combo.setCurrentIndex(2);
    EXPECT_THROW(combo.SelectedValue(), EValorNaoEncontrado);
    EXPECT_FALSE(combo.isEditable());
}

TEST_F(ControlesEntradaTest, RadioGroupSemBordasPerdeMolduraELegenda)
{
    TKSRadioGroup grupo(QStringLiteral("Situação"));
    EXPECT_EQ(grupo.title(), QStringLiteral("Situação"));
    // Without borders, the box is flat and its title is cleared; turning borders back on restores
    // the title given at construction.
    grupo.SetBorders(false);
    EXPECT_TRUE(grupo.title().isEmpty());
    EXPECT_TRUE(grupo.isFlat());
    grupo.SetBorders(true);
    EXPECT_EQ(grupo.title(), QStringLiteral("Situação"));
}

TEST_F(ControlesEntradaTest, CheckListDeUmaTabelaReal)
{
    TempDatabase banco;
    banco.runScript(QStringLiteral("CREATE TABLE GRUPO (COD_GP VARCHAR(5), NOME_GP VARCHAR(40));\n"
                                   "INSERT INTO GRUPO VALUES ('A', 'Calçados');\n"
                                   "INSERT INTO GRUPO VALUES ('B', 'Bolsas');\n"));
    Connection conexao;
    banco.configure(conexao);

    TKSCheckList lista;
    lista.SetCampoCodigo(QStringLiteral("COD_GP"));
    lista.SetCampoDescricao(QStringLiteral("NOME_GP"));
    lista.SetSql({"select COD_GP, NOME_GP from GRUPO", "order by COD_GP"});
    // Width 0 leaves the description column at the 150 pixels asserted below.
    lista.SetWidthCampoDescricao(0);
    // Activating before a connection is set shows the error and leaves Ativar false.
    lista.SetAtivar(true);
    EXPECT_EQ(caixas.erros, QStringList{"Configure a propriedade SqlConnection!"});
    EXPECT_FALSE(lista.Ativar());
    lista.SetSqlConnection(&conexao);
    lista.SetAtivar(true);
    lista.resize(300, 200);
    lista.show();

    // Column 0 is the 30-pixel check column, column 1 (the code) is hidden, and column 2 shows the
    // description.
    ASSERT_EQ(lista.model()->rowCount(), 2);
    EXPECT_EQ(lista.columnWidth(0), 30);
    EXPECT_TRUE(lista.isColumnHidden(1));
    EXPECT_EQ(lista.columnWidth(2), 150);
    EXPECT_EQ(lista.model()->index(1, 2).data().toString(), QStringLiteral("Bolsas"));
    EXPECT_EQ(lista.palette().color(QPalette::AlternateBase), QColor(221, 238, 255));
    EXPECT_EQ(lista.toolTip(), QStringLiteral("Clique com o botão direito do mouse para acessar o menu de opções"));

    const QModelIndex segunda = lista.model()->index(1, 2);
    // A click on row 1's description checks that row alone.
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualRect(segunda).center());
    EXPECT_EQ(lista.model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(lista.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    EXPECT_EQ(lista.MarcarTodos()->text(), QStringLiteral("Marcar Todos os Itens"));
    // Marking or unmarking every row leaves the current row where the click put it.
    lista.MarcarTodos()->trigger();
    EXPECT_EQ(lista.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(lista.currentIndex().row(), 1);
    EXPECT_EQ(lista.DesmarcarTodos()->text(), QStringLiteral("Desmarcar Todos os Itens"));
    lista.DesmarcarTodos()->trigger();
    EXPECT_EQ(lista.model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(lista.currentIndex().row(), 1);
}

} // namespace
