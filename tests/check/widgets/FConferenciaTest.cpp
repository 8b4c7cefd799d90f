// The check screen's widgets on the offscreen platform: keys, focus and painting follow the screen logic.
#include "check/ConferenciaFixture.h"
#include "check/widgets/BannerAjustado.h"
#include "check/widgets/FConferencia.h"
#include "check/widgets/GradeItensDelegate.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Connection.h"
#include "support/AplicacaoWidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>
#include <QTime>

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
    // What F2 did, in the window's own colours: nothing went wrong.
    EXPECT_EQ(form->lblErro()->text(),
              QStringLiteral("Conferência do pedido 000101 abandonada (1 de 4 volumes lidos). Leia o próximo pedido."));
    EXPECT_EQ(form->lblErro()->palette().color(QPalette::WindowText), form->palette().color(QPalette::WindowText));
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

// How far the order is: the counted boxes of each line in the grid's last column, and the whole order's boxes beside
// the banner, kit components counted one by one.
TEST_F(FConferenciaTeste, ColunaConfEContadorDeVolumes)
{
    QAbstractItemModel* itens = form->dbgItens()->model();
    const int conf = itens->columnCount() - 1;
    EXPECT_EQ(itens->headerData(conf, Qt::Horizontal).toString(), QStringLiteral("Conf."));
    EXPECT_FALSE(form->dbgItens()->isColumnHidden(conf));
    EXPECT_TRUE(form->lblVolumes()->text().isEmpty());

    digitar(form->edtRastNfe(), "BR123456789BR");
    EXPECT_EQ(form->lblVolumes()->text(), QStringLiteral("0 de 4 volumes"));
    digitar(form->edtCxUnit(), "100001");   // one of the two boxes of TN100 38
    EXPECT_EQ(form->lblVolumes()->text(), QStringLiteral("1 de 4 volumes"));
    // Product, size, ordered and counted as the grid shows them.
    const auto* celulas = static_cast<const GradeItensDelegate*>(form->dbgItens()->itemDelegate());
    QStringList linhas;
    for (int linha = 0; linha < itens->rowCount(); ++linha) {
        QStringList linhaMostrada;
        for (int coluna : {0, 4, 5, conf})
            linhaMostrada << celulas->textoCelula(itens->index(linha, coluna));
        linhas << linhaMostrada.join(u' ');
    }
    EXPECT_EQ(linhas, (QStringList{"SD200 36 1 0", "TN100 38 2 1", "TN100 40 1 0"}));
    digitar(form->edtCxUnit(), "100005");   // refused: nothing counted
    EXPECT_EQ(form->lblVolumes()->text(), QStringLiteral("1 de 4 volumes"));

    // The kit order sells 2 kits: 4 boxes to count.
    QTest::keyClick(form->edtCxUnit(), Qt::Key_F2);
    EXPECT_TRUE(form->lblVolumes()->text().isEmpty());
    digitar(form->edtRastNfe(), "JD0123456789012BRX0042");
    EXPECT_EQ(form->lblVolumes()->text(), QStringLiteral("0 de 4 volumes"));
    for (const char* caixa : {"100091", "100093", "100092"})
        digitar(form->edtCxUnit(), caixa);
    EXPECT_EQ(form->lblVolumes()->text(), QStringLiteral("3 de 4 volumes"));
    digitar(form->edtCxUnit(), "100094");
    EXPECT_EQ(form->lblErro()->text(), QStringLiteral("Pedido conferido com sucesso"));
    EXPECT_EQ(form->lblVolumes()->text(), QStringLiteral("4 de 4 volumes"));
}

// A station that stopped in the middle of an order resumes it with the counter where it was.
TEST_F(FConferenciaTeste, ContadorDeVolumesNaRetomada)
{
    digitar(form->edtRastNfe(), "BR123456789BR");
    digitar(form->edtCxUnit(), "100001");
    digitar(form->edtCxUnit(), "100003");
    form.reset();

    TelaConferencia& outra = abrirTela();   // the station started again
    TfrmConferencia retomada(outra);
    retomada.show();
    EXPECT_TRUE(retomada.lblVolumes()->text().isEmpty());
    outra.RetomarConferencia(true);
    EXPECT_EQ(retomada.lblVolumes()->text(), QStringLiteral("2 de 4 volumes"));
}

// A label that cannot be printed: the screen says what it prints while it prints, lists the failure under the
// items whatever is scanned next, and F6 reprints it, F8 dismisses it.
TEST_F(FConferenciaTeste, ImpressaoPendenteNaListaComF6EF8)
{
    tela->FModoImpressao = TelaConferencia::miEtiqueta;
    tela->FPortaImpressao = QStringLiteral("/nao/existe/porta");
    EXPECT_EQ(form->lblImpressao()->text(), QStringLiteral("Nenhuma impressão pendente"));
    digitar(form->edtRastNfe(), "BR123456789BR");
    for (const char* caixa : {"100001", "100002", "100003", "100004"})
        digitar(form->edtCxUnit(), caixa);
    ASSERT_TRUE(tela->AguardarImpressoes());
    EXPECT_TRUE(form->lblErro()->text().startsWith(QStringLiteral("Pedido 000101 conferido, mas a etiqueta NÃO foi impressa: ")));
    EXPECT_EQ(form->lblErro()->palette().color(QPalette::Window), QColor(255, 0, 0));
    ASSERT_EQ(form->lstPendentes()->count(), 1);
    EXPECT_TRUE(form->lstPendentes()->item(0)->text().contains(QStringLiteral("Pedido 000101: etiqueta — ")));

    // The next order and its refusals leave the list as it was.
    digitar(form->edtRastNfe(), "JD0123456789012");
    digitar(form->edtCxUnit(), "999999");
    QTest::keyClick(form->edtCxUnit(), Qt::Key_F2);
    EXPECT_EQ(form->lstPendentes()->count(), 1);

    // F6: the screen says it is reprinting, and the list empties when the label went out.
    QTest::keyClick(form->edtRastNfe(), Qt::Key_F6);
    EXPECT_EQ(form->lblImpressao()->text(), QStringLiteral("Reimprimindo a etiqueta do pedido 000101…"));
    ASSERT_TRUE(tela->AguardarImpressoes());
    EXPECT_EQ(form->lstPendentes()->count(), 0);
    EXPECT_EQ(form->lblImpressao()->text(), QStringLiteral("Nenhuma impressão pendente"));
    EXPECT_FALSE(etiquetaImpressa().isEmpty());

    // Failed again (a reprint takes the port Parametros.ini names now), then F8: off the list without printing.
    portaNoIni(QStringLiteral("/nao/existe/porta"));
    tela->ReimprimirEtiqueta(QStringLiteral("000101"));
    ASSERT_TRUE(tela->AguardarImpressoes());
    ASSERT_EQ(form->lstPendentes()->count(), 1);
    QTest::keyClick(form->edtRastNfe(), Qt::Key_F8);
    EXPECT_EQ(form->lstPendentes()->count(), 0);
}

// A banner text too long for the banner at the design size is drawn smaller, whole; a short one at the design size.
TEST_F(FConferenciaTeste, BannerLongoDesenhadoMenorEInteiro)
{
    BannerAjustado banner(30, 11);
    banner.resize(700, 59);
    banner.setText(QStringLiteral("Código 100001 conferido com sucesso."));
    EXPECT_EQ(banner.pixelsDoTexto(), 30);
    EXPECT_TRUE(banner.cabeInteiro());
    banner.setText(QStringLiteral("Pedido 000101 conferido, mas a etiqueta e o documento NÃO foram impressos: Não foi "
                                  "possível abrir a porta \"/srv/compartilhamentos/etiquetas/fila-da-expedicao-numero-2\": "
                                  "No such device or address (sem resposta em 10 s). Reimprima (F6) ou dispense (F8) na "
                                  "lista de impressões pendentes."));
    EXPECT_LT(banner.pixelsDoTexto(), 30);
    EXPECT_TRUE(banner.cabeInteiro());
}

TEST_F(FConferenciaTeste, CabeNaTelaDeProjeto)
{
    // 1073 x 586 is the screen's design size; the frame's title bar takes about 25 of it.
    EXPECT_LE(form->minimumSizeHint().width(), 1073);
    EXPECT_LE(form->minimumSizeHint().height(), 586 - 25);
}

// A box is gone once answered (a scanner's Enter may close it unread): its text stays in the message list, timed.
TEST_F(FConferenciaTeste, TextoDeUmaCaixaFicaNaListaDeMensagensComAHora)
{
    digitar(form->edtRastNfe(), "BR123456789BR");
    caixas.resposta = false;
    QTest::keyClick(form->edtCxUnit(), Qt::Key_F3);
    ASSERT_EQ(caixas.confirmacoes.size(), 1);
    RecordSet& lista = tela->cdsConfCxUnit();
    ASSERT_GT(lista.recordCount(), 0);
    lista.last();
    EXPECT_EQ(lista.value(QStringLiteral("MSG")).toString(), caixas.confirmacoes[0]);
    EXPECT_TRUE(QTime::fromString(lista.value(QStringLiteral("HORA")).toString(), QStringLiteral("hh:mm:ss")).isValid());
}

TEST_F(FConferenciaTeste, ErroDeBancoNoBannerEATelaContinua)
{
    sistema->Conexao->close();
    sistema->Conexao->settings().params = QStringList{QStringLiteral("Database=/nao/existe/banco.fdb")};
    digitar(form->edtRastNfe(), "BR123456789BR");
    // A red banner, not a box the scanner's next Enter would close unread.
    EXPECT_TRUE(caixas.erros.isEmpty());
    EXPECT_TRUE(form->lblErro()->text().contains(QStringLiteral("/nao/existe/banco.fdb"))) << form->lblErro()->text().toStdString();
    EXPECT_EQ(form->lblErro()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(form->edtRastNfe()->isEnabled());

    // The database back: the order scanned again works without restarting the station.
    sistema->Conexao->settings().params = QStringList{QStringLiteral("Database=") + banco->path()};
    digitar(form->edtRastNfe(), "BR123456789BR");
    EXPECT_TRUE(form->edtCxUnit()->isEnabled());
}

} // namespace
