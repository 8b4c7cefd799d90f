// The database choice dialog on the offscreen platform, driven as an operator would.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "startup/EscolhaBanco.h"
#include "startup/InstalacaoTeste.h"
#include "startup/ServidorDiretorio.h"
#include "startup/Sistema.h"
#include "startup/widgets/FSelecionarBanco.h"
#include "support/AplicacaoWidgets.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// SetUp serves a directory with two real temporary databases under company 1 and a third entry on
// an unreachable host under company 2. The ini points the directory host at the local test server,
// so building a TSistema fetches the list and shows the dialog.
class SelecionarBanco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        garantirAplicacao();
        // Installs the real dialog; TearDown removes it so that tests run later do not inherit it.
        instalarDialogoSelecionarBanco(executarSelecionarBanco);
        servidor.servir(listaJson({
            empresaJson(1, {bancoJson(1, "G", qPrintable(primeiro.path()), "Primeiro"),
                            bancoJson(2, "G", qPrintable(segundo.path()), "Segundo")}),
            empresaJson(2, {bancoJson(3, "G", "srv:/outro.fdb", "Outro")}),
        }));
        inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[VEKSERVER]\nHOST=%1\n")
                            .arg(servidor.endereco()));
    }
    void TearDown() override { instalarDialogoSelecionarBanco(nullptr); }

    // Runs `operador` on the dialog once it is up.
    static void quandoAparecer(std::function<void(TfrmSelecionarBanco&)> operador)
    {
        // The zero-delay timer fires only once the dialog's modal loop is running, because
        // building TSistema blocks until the choice is made. A failed ASSERT only leaves the
        // lambda and does not stop the test.
        QTimer::singleShot(0, [operador] {
            auto* dialogo = qobject_cast<TfrmSelecionarBanco*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            operador(*dialogo);
        });
    }

    // Members are built in declaration order, so the databases and server exist before SetUp uses
    // their paths and address.
    TempDatabase primeiro, segundo;
    ServidorDiretorio servidor;
    InstalacaoTeste inst;
    RecordingMessageBoxes caixas;
};

TEST_F(SelecionarBanco, ODialogoListaTudoNaOrdemEOPrimeiroVemEscolhido)
{
    TVekConnection diretorio;
    diretorio.setHost(servidor.endereco());
    // Fetches the list before the model is built from it, since the model only reads what the
    // connection already holds.
    diretorio.RefreshDatabases();
    // Filtering on dkG keeps all three entries, which are listed across both companies in
    // directory order.
    ModeloSelecionarBanco modelo(diretorio, dkG);
    TfrmSelecionarBanco dialogo(modelo);
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Selecionar empresa"));
    EXPECT_EQ(dialogo.size(), QSize(297, 177));
    EXPECT_EQ(dialogo.minimumSize(), dialogo.maximumSize());
    EXPECT_TRUE(dialogo.windowFlags().testFlag(Qt::Tool));
    QComboBox* lista = dialogo.cbSelecionarEmpresa();
    EXPECT_FALSE(lista->isEditable());
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        itens << lista->itemText(i);
    EXPECT_EQ(itens, (QStringList{"Primeiro", "Segundo", "Outro"}));
    EXPECT_EQ(lista->currentIndex(), 0);
    bool temFigura = false, temRotulo = false;
    for (const QLabel* rotulo : dialogo.findChildren<QLabel*>()) {
        temFigura |= rotulo->size() == QSize(280, 85) && !rotulo->pixmap().isNull();
        temRotulo |= rotulo->text() == QStringLiteral("Selecione uma empresa");
    }
    EXPECT_TRUE(temFigura);
    EXPECT_TRUE(temRotulo);
    EXPECT_EQ(dialogo.btEntrar()->text(), QStringLiteral("Entrar"));
    EXPECT_EQ(dialogo.btCancelar()->text(), QStringLiteral("Cancelar"));
}

TEST_F(SelecionarBanco, OSegundoEscolhidoEOBancoAberto)
{
    quandoAparecer([](TfrmSelecionarBanco& dialogo) {
        // One Down key moves the selection to the second entry, and Entrar accepts it. The system
        // object then takes that entry's path and the password bancoJson built for id 2.
        QTest::keyClick(dialogo.cbSelecionarEmpresa(), Qt::Key_Down);
        QTest::mouseClick(dialogo.btEntrar(), Qt::LeftButton);
    });
    TSistema sistema;
    EXPECT_EQ(sistema.CaminhoBanco, segundo.path());
    EXPECT_EQ(sistema.Senha, QStringLiteral("senha2"));
    sistema.CriarConexoes();
    sistema.ConfigurarConexoes();
    Query q(sistema.Conexao);
    q.setSql(QStringLiteral("select MON$DATABASE_NAME from MON$DATABASE"));
    q.open();
    // Attaching and reading the database name shows that the chosen path actually reached the
    // connection.
    EXPECT_EQ(q.value(0).toString(), segundo.path());
    EXPECT_TRUE(caixas.erros.isEmpty());
}

TEST_F(SelecionarBanco, CancelarOuFecharEncerraComZeroSemMostrarNada)
{
    // Cancelling and closing the window must each end construction with EncerrarProcesso code 0,
    // without any message box.
    const std::function<void(TfrmSelecionarBanco&)> desistencias[] = {
        [](TfrmSelecionarBanco& dialogo) { QTest::mouseClick(dialogo.btCancelar(), Qt::LeftButton); },
        [](TfrmSelecionarBanco& dialogo) { dialogo.close(); },
    };
    for (const auto& desistir : desistencias) {
        quandoAparecer(desistir);
        try {
            TSistema sistema;
            ADD_FAILURE() << "a cancelled choice goes on";
        } catch (const EncerrarProcesso& fim) {
            EXPECT_EQ(fim.codigo, 0);
        }
        EXPECT_TRUE(caixas.erros.isEmpty());
        EXPECT_TRUE(caixas.alertas.isEmpty());
        // No window may remain visible after a cancelled choice.
        for (const QWidget* janela : QApplication::topLevelWidgets())
            EXPECT_FALSE(janela->isVisible()) << janela->metaObject()->className();
    }
}

} // namespace
