// The check screen's widgets on the offscreen platform: keys, focus and painting follow the screen logic.
#include "check/ConferenciaFixture.h"
#include "check/widgets/FConferencia.h"
#include "platform/db/Connection.h"
#include "support/AplicacaoWidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

class FConferenciaTeste : public ConferenciaFixture
{
protected:
    void SetUp() override
    {
        garantirAplicacao();
        ConferenciaFixture::SetUp();
        abrirTela();
        form = std::make_unique<TfrmConferencia>(*tela);
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override { form.reset(); }

    void digitar(QLineEdit* campo, const QString& texto)
    {
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }

    std::unique_ptr<TfrmConferencia> form;
};

TEST_F(FConferenciaTeste, FocoSegueOPedidoEF2Desiste)
{
    EXPECT_TRUE(form->edtRastNfe()->isEnabled());
    EXPECT_FALSE(form->edtCxUnit()->isEnabled());
    digitar(form->edtRastNfe(), "BR123456789BR");
    EXPECT_FALSE(form->edtRastNfe()->isEnabled());
    EXPECT_TRUE(form->edtCxUnit()->isEnabled());
    EXPECT_TRUE(form->edtCxUnit()->hasFocus());

    digitar(form->edtCxUnit(), "100001");
    EXPECT_EQ(form->lblErro()->text(), QStringLiteral("Código 100001 conferido com sucesso."));
    EXPECT_EQ(form->lblErro()->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_TRUE(form->edtCxUnit()->text().isEmpty());
    EXPECT_TRUE(form->edtCxUnit()->hasFocus());

    QTest::keyClick(form->edtCxUnit(), Qt::Key_F2);
    EXPECT_TRUE(form->edtRastNfe()->isEnabled());
    EXPECT_TRUE(form->edtRastNfe()->hasFocus());
    EXPECT_TRUE(form->lblErro()->text().isEmpty());
}

TEST_F(FConferenciaTeste, RecusaEsvaziaORastreioEMostraOBannerVermelho)
{
    digitar(form->edtRastNfe(), "BR000000003BR");
    EXPECT_EQ(form->lblErro()->text(), QStringLiteral("Pedido 000103 ainda não foi faturado"));
    EXPECT_EQ(form->lblErro()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(form->edtRastNfe()->text().isEmpty());
    EXPECT_TRUE(form->edtRastNfe()->hasFocus());
    // Enter on the empty field does nothing.
    tons.limpar();
    QTest::keyClick(form->edtRastNfe(), Qt::Key_Return);
    EXPECT_TRUE(tons.tocados().empty());
}

TEST_F(FConferenciaTeste, ConclusaoVoltaAoRastreioComOTextoSelecionadoEF3Fecha)
{
    digitar(form->edtRastNfe(), "BR123456789BR");
    for (const char* caixa : {"100001", "100002", "100003", "100004"})
        digitar(form->edtCxUnit(), caixa);
    EXPECT_EQ(form->lblErro()->text(), QStringLiteral("Pedido conferido com sucesso"));
    EXPECT_TRUE(form->edtRastNfe()->hasFocus());
    EXPECT_EQ(form->edtRastNfe()->selectedText(), QStringLiteral("BR123456789BR"));

    QSignalSpy fechar(form.get(), &TfrmConferencia::fecharSolicitado);
    QTest::keyClick(form->edtRastNfe(), Qt::Key_F3);
    EXPECT_EQ(fechar.count(), 1);
}

TEST_F(FConferenciaTeste, CabeNaTelaDeProjeto)
{
    // 1073 x 586 is the screen's design size; the frame's title bar takes about 25 of it.
    EXPECT_LE(form->minimumSizeHint().width(), 1073);
    EXPECT_LE(form->minimumSizeHint().height(), 586 - 25);
}

TEST_F(FConferenciaTeste, ErroDeBancoVaiParaACaixaDeErroEATelaContinua)
{
    sistema->Conexao->close();
    sistema->Conexao->settings().params = QStringList{QStringLiteral("Database=/nao/existe/banco.fdb")};
    digitar(form->edtRastNfe(), "BR123456789BR");
    ASSERT_EQ(caixas.erros.size(), 1);
    EXPECT_TRUE(caixas.erros[0].contains(QStringLiteral("/nao/existe/banco.fdb")));
    EXPECT_EQ(form->edtRastNfe()->text(), QStringLiteral("BR123456789BR")); // not emptied: nothing was refused
    EXPECT_TRUE(form->edtRastNfe()->isEnabled());

    // The database back: the next scan works without restarting the station.
    sistema->Conexao->settings().params = QStringList{QStringLiteral("Database=") + banco->path()};
    QTest::keyClick(form->edtRastNfe(), Qt::Key_Return);
    EXPECT_TRUE(form->edtCxUnit()->isEnabled());
}

} // namespace
