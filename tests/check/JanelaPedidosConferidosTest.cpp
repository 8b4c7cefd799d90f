// The checked-orders window on the check screen, driven through its widgets on a real embedded database.
#include "ConferenciaFixture.h"
#include "check/widgets/FConferencia.h"
#include "check/widgets/JanelaPedidoConf.h"
#include "framework/DGlobal.h"
#include "framework/widgets/CampoData.h"
#include "framework/widgets/KSButton.h"
#include "framework/widgets/KSPanelForm.h"
#include "framework/widgets/KSPanelFormWindow.h"
#include "platform/dataset/RecordSet.h"
#include "platform/dataset/RecordSetModel.h"
#include "platform/db/Connection.h"
#include "support/AplicacaoWidgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

class JanelaPedidosConferidosTest : public ConferenciaFixture
{
protected:
    static void SetUpTestSuite() { garantirAplicacao(); }

    void SetUp() override
    {
        ConferenciaFixture::SetUp();
        abrirTela();
        frm = std::make_unique<TfrmConferencia>(*tela);
        frm->show();
        janela = frm->findChild<JanelaPedidoConf*>();
        ASSERT_NE(janela, nullptr);
    }

    TKSButton* botaoDaTela(const QString& legenda) const
    {
        for (TKSButton* b : frm->findChildren<TKSButton*>())
            if (b->text() == legenda)
                return b;
        return nullptr;
    }

    // Presses "Consultar Pedidos Conferidos"; `enquanto` runs with the window up and must close it.
    void consultar(const std::function<void()>& enquanto)
    {
        bool rodou = false;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(janela->pfPedidoConf()->Form()));
            rodou = true;
            enquanto();
        });
        QTest::mouseClick(botaoDaTela(QStringLiteral("Consultar Pedidos Conferidos")), Qt::LeftButton);
        EXPECT_TRUE(rodou);
    }

    QStringList pedidosNaGrade() const
    {
        QStringList lista;
        const QAbstractItemModel* modelo = janela->dbgPedConf()->model();
        for (int r = 0; r < modelo->rowCount(); ++r)
            lista << modelo->index(r, 1).data().toString();
        return lista;
    }

    std::unique_ptr<TfrmConferencia> frm;
    JanelaPedidoConf* janela = nullptr;
};

TEST_F(JanelaPedidosConferidosTest, JanelaReabreComFiltrosVaziosESemLinhas)
{
    executar(QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 10:00:00' where NUM_PV = '000101'"));
    QSignalSpy aviso(frm.get(), &TfrmConferencia::consultarPedidosConferidos);
    consultar([&] {
        TKSPanelFormWindow* form = janela->pfPedidoConf()->Form();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Consulta Pedidos Conferidos"));
        EXPECT_EQ(form->size(), QSize(631, 347));
        EXPECT_EQ(QApplication::focusWidget(), janela->dtConfIni());
        EXPECT_EQ(pedidosNaGrade(), QStringList());

        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        EXPECT_EQ(pedidosNaGrade(), QStringList({"000102", "000101"}));
        janela->dtConfIni()->SetData(QDate(2026, 12, 12));
        QTest::keyClicks(janela->edPedEcommerce(), QStringLiteral("LV-5001"));
        QTest::keyClicks(janela->edChaveNFe(), QStringLiteral("123"));
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        EXPECT_EQ(pedidosNaGrade(), QStringList());
        QTest::mouseClick(janela->btFecharPedConf(), Qt::LeftButton);
    });
    EXPECT_EQ(aviso.count(), 1);

    consultar([&] {
        EXPECT_TRUE(janela->dtConfIni()->Vazio());
        EXPECT_TRUE(janela->dtConfFim()->Vazio());
        EXPECT_TRUE(janela->edPedEcommerce()->text().isEmpty());
        EXPECT_TRUE(janela->edChaveNFe()->text().isEmpty());
        EXPECT_EQ(pedidosNaGrade(), QStringList());
        janela->dtConfIni()->SetData(QDate(2026, 12, 11));
        janela->dtConfFim()->SetData(QDate(2026, 12, 11));
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        EXPECT_EQ(pedidosNaGrade(), QStringList({"000102"}));
        janela->pfPedidoConf()->Form()->close();   // the close box
    });
}

TEST_F(JanelaPedidosConferidosTest, PesquisaCorreAoLadoDoLacoComJanelaDeEspera)
{
    executar(QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 10:00:00' where NUM_PV = '000101'"));
    consultar([&] {
        // Seen from the event loop while the search runs (the list's change, queued from the search's thread): the
        // busy window over everything, the grid holding no rows.
        QString espera;
        int linhasDuranteAPesquisa = -1;
        auto* modelo = qobject_cast<RecordSetModel*>(janela->dbgPedConf()->model());
        ASSERT_NE(modelo, nullptr);
        const QMetaObject::Connection aviso = QObject::connect(
            modelo->recordSet(), &RecordSet::dataChanged, janela,
            [&] {
                if (auto* modal = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()); modal && modal->isVisible())
                    espera = modal->labelText();
                linhasDuranteAPesquisa = janela->dbgPedConf()->model()->rowCount();
            },
            Qt::QueuedConnection);
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        QObject::disconnect(aviso);
        EXPECT_EQ(espera, QStringLiteral("Pesquisando os pedidos conferidos..."));
        EXPECT_EQ(linhasDuranteAPesquisa, 0);
        EXPECT_EQ(qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()), nullptr);
        EXPECT_EQ(pedidosNaGrade(), QStringList({"000102", "000101"}));
        janela->pfPedidoConf()->Form()->close();
    });
}

TEST_F(JanelaPedidosConferidosTest, ChaveAceitaSoDigitosEApagar)
{
    QLineEdit* chave = janela->edChaveNFe();
    QTest::keyClicks(chave, QStringLiteral("35a2-6 1,2"));
    EXPECT_EQ(chave->text(), QStringLiteral("352612"));
    QTest::keyClick(chave, Qt::Key_Backspace);
    EXPECT_EQ(chave->text(), QStringLiteral("35261"));
    QTest::keyClicks(chave, QString(60, u'9'));
    EXPECT_EQ(chave->text().size(), 45);
}

TEST_F(JanelaPedidosConferidosTest, GradeComColunasTitulosELarguras)
{
    QTableView* grade = janela->dbgPedConf();
    const QStringList titulos = {"Data Conferência", "Pedido", "Pedido Ecommerce", "Emissão", "Chave NFe", "Cliente",
                                 "Nome Cliente"};
    ASSERT_EQ(grade->model()->columnCount(), titulos.size());
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(grade->model()->headerData(c, Qt::Horizontal).toString(), titulos[c]);
    EXPECT_EQ(grade->columnWidth(1), 62);
    EXPECT_EQ(grade->columnWidth(2), 153);
    EXPECT_EQ(grade->columnWidth(5), 41);
    // The dates keep their designed widths unless the font needs more to show them whole.
    const QFontMetrics metricas = grade->fontMetrics();
    EXPECT_GE(grade->columnWidth(0), 107);
    EXPECT_GT(grade->columnWidth(0), metricas.horizontalAdvance(QStringLiteral("31/12/2026 23:59:59")));
    EXPECT_GE(grade->columnWidth(3), 70);
    EXPECT_GT(grade->columnWidth(3), metricas.horizontalAdvance(QStringLiteral("31/12/2026")));
    EXPECT_GT(grade->columnWidth(4), 200);   // wide enough for a whole key
    EXPECT_EQ(grade->verticalHeader()->defaultSectionSize(), 17);
    EXPECT_EQ(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(JanelaPedidosConferidosTest, DataInvalidaOuErroDoBancoVaoParaACaixaDeErro)
{
    consultar([&] {
        QTest::keyClicks(janela->dtConfFim(), QStringLiteral("31022026"));
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        EXPECT_EQ(caixas.erros, QStringList({QStringLiteral("'31/02/2026' não é uma data válida")}));

        janela->dtConfFim()->clear();
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        EXPECT_EQ(pedidosNaGrade(), QStringList({"000102"}));
        Connection semBanco;
        janela->pesquisa().setConnection(&semBanco);
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        EXPECT_EQ(caixas.erros.size(), 2);
        EXPECT_FALSE(janela->pesquisa().cdsPedConf().isActive());
        EXPECT_EQ(pedidosNaGrade(), QStringList());
        janela->pesquisa().setConnection(sistema->Conexao);
        QTest::mouseClick(janela->btFecharPedConf(), Qt::LeftButton);
    });
}

TEST_F(JanelaPedidosConferidosTest, F2EF3SeguemPelosBotoes)
{
    QSignalSpy fechar(frm.get(), &TfrmConferencia::fecharSolicitado);
    QTest::keyClick(frm->edtRastNfe(), Qt::Key_F3);
    EXPECT_EQ(fechar.count(), 1);
    QTest::keyClicks(frm->edtRastNfe(), QStringLiteral("BR123456789BR"));
    QTest::keyClick(frm->edtRastNfe(), Qt::Key_Return);
    ASSERT_FALSE(tela->aguardandoPedido());
    QTest::keyClick(frm->edtCxUnit(), Qt::Key_F2);
    EXPECT_TRUE(tela->aguardandoPedido());
}

TEST_F(JanelaPedidosConferidosTest, BotoesTomamAsFigurasDaListaGlobal)
{
    // Without the global module the buttons keep their action names and draw as plain buttons.
    EXPECT_EQ(botaoDaTela(QStringLiteral("F3 - Fechar"))->Action(), QStringLiteral("FECHAR"));
    EXPECT_FALSE(botaoDaTela(QStringLiteral("F3 - Fechar"))->DesenhaImagem());
    for (const char* legenda : {"Consultar Pedidos Conferidos", "F2 - Desistir", "F3 - Fechar"}) {
        EXPECT_EQ(botaoDaTela(QString::fromUtf8(legenda))->toolTip(), QStringLiteral("Sair"));
        EXPECT_EQ(botaoDaTela(QString::fromUtf8(legenda))->focusPolicy(), Qt::NoFocus);
    }

    TDmGlobal modulo;
    TfrmConferencia comFiguras(*tela);
    const std::pair<const char*, int> esperados[] = {
        {"Consultar Pedidos Conferidos", 21}, {"F2 - Desistir", 1}, {"F3 - Fechar", 7}, {"Pesquisar", 5}, {"Fechar", 7}};
    for (const auto& [legenda, indice] : esperados) {
        TKSButton* achado = nullptr;
        for (TKSButton* b : comFiguras.findChildren<TKSButton*>())
            if (b->text() == QString::fromUtf8(legenda))
                achado = b;
        ASSERT_NE(achado, nullptr) << legenda;
        EXPECT_EQ(achado->ImageList(), &modulo.imPadrao) << legenda;
        EXPECT_EQ(achado->IndiceAcao(), indice) << legenda;
        EXPECT_FALSE(achado->ImagemAtual().isNull()) << legenda;
    }
}

} // namespace

namespace {

TEST_F(JanelaPedidosConferidosTest, FigurasDoPeriodoEReimpressaoComPortaQueFalha)
{
    executar(QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 10:00:00' where NUM_PV = '000101'"));
    executar(QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 10:30:00' where NUM_PV = '000109'"));
    tela->FPortaImpressao = inst.pasta() + QStringLiteral("/sem-pasta/etiqueta.prn");
    consultar([&] {
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        // 000102 (demo), 000101 and 000109: three orders; 1 + 4 + 2 units; two checks 30 minutes apart bound
        // 000101 and 000109, but 000102 was checked the day before.
        EXPECT_EQ(pedidosNaGrade(), (QStringList{"000102", "000101", "000109"}));
        EXPECT_TRUE(janela->lblFigurasTurno()->text().startsWith(QStringLiteral("Pedidos: 3   Volumes: 7   Pedidos por hora: ")))
            << janela->lblFigurasTurno()->text().toStdString();

        janela->dbgPedConf()->setCurrentIndex(janela->dbgPedConf()->model()->index(1, 0));
        QTest::mouseClick(janela->btReimprimirEtiqueta(), Qt::LeftButton);
        janela->btFecharPedConf()->click();
    });
    // The reprint runs on the printing thread; its failure is a failed print: listed, no box.
    ASSERT_TRUE(tela->AguardarImpressoes());
    EXPECT_TRUE(caixas.erros.isEmpty());
    ASSERT_EQ(tela->impressoesPendentes().size(), 1);
    EXPECT_EQ(tela->impressoesPendentes()[0].pedido, QStringLiteral("000101"));
    EXPECT_TRUE(tela->impressoesPendentes()[0].motivo.contains(QStringLiteral("sem-pasta")))
        << tela->impressoesPendentes()[0].motivo.toStdString();
    EXPECT_TRUE(ConferenciaFixture::consultar("select DTIMP_ETIQUETA_NS from NOTASAI where DOCTO_NS = '1001'").isNull());
}

} // namespace
