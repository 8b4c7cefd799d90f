// The checked-orders window on the check screen, driven through its widgets on a real embedded database.
#include "ConferenciaFixture.h"
#include "check/widgets/BannerAjustado.h"
#include "check/widgets/DelegateData.h"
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
#include <QCheckBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Fixture that, for each test, opens the check screen over the base fixture's database, shows its
// form and finds the checked-orders window among the form's children; every test then drives that
// window only through its widgets and the form's keys.
class JanelaPedidosConferidosTest : public ConferenciaFixture
{
protected:
    // The widgets need an application object before any form exists, so it is made once for the
    // whole suite rather than per test.
    static void SetUpTestSuite() { garantirAplicacao(); }

    void SetUp() override
    {
        ConferenciaFixture::SetUp();
        abrirTela();
        // The form is built over `*tela`, which abrirTela() has just set, so these two steps must
        // keep this order.
        frm = std::make_unique<TfrmConferencia>(*tela);
        frm->show();
        // The window is looked up, not built here; the ASSERT stops the test when the form has
        // none, since every helper below dereferences `janela`.
        janela = frm->findChild<JanelaPedidoConf*>();
        ASSERT_NE(janela, nullptr);
    }

    // First button of the form whose caption matches; nullptr when none does, and the callers
    // dereference it directly.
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
        // A zero-delay timer fires only once the click below gets its events processed, so the
        // lambda runs with the window already up; `rodou` catches a click that returned without
        // ever running it.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(janela->pfPedidoConf()->Form()));
            rodou = true;
            enquanto();
        });
        QTest::mouseClick(botaoDaTela(QStringLiteral("Consultar Pedidos Conferidos")), Qt::LeftButton);
        EXPECT_TRUE(rodou);
    }

    // Column 1 of every row, in the model's order; the tests compare this against order numbers,
    // so the grid's sort order is part of what they check.
    QStringList pedidosNaGrade() const
    {
        QStringList lista;
        const QAbstractItemModel* modelo = janela->dbgPedConf()->model();
        for (int r = 0; r < modelo->rowCount(); ++r)
            lista << modelo->index(r, 1).data().toString();
        return lista;
    }

    // The text a cell of the grid shows: its date column's, or the list's text of the value.
    QString mostrado(int linha, int coluna) const
    {
        const QModelIndex indice = janela->dbgPedConf()->model()->index(linha, coluna);
        // A column drawn by DelegateData shows the delegate's text (a formatted date or
        // "pendente", as the print test shows), not the raw value; every other column shows the
        // model's display text.
        if (auto* data = dynamic_cast<DelegateData*>(janela->dbgPedConf()->itemDelegateForIndex(indice)))
            return data->texto(indice);
        return indice.data().toString();
    }

    // Gives -1 when no header matches, and mostrado() would then read an invalid index, so a
    // renamed title makes those checks fail.
    int coluna(const QString& titulo) const
    {
        const QAbstractItemModel* modelo = janela->dbgPedConf()->model();
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    }

    // The screen again, after a parameter changed (it is read at creation).
    void reabrirTela()
    {
        // The old form goes first, and with it the window `janela` points to; the new form reads
        // the parameter again, and `janela` is fetched from it.
        frm.reset();
        abrirTela();
        frm = std::make_unique<TfrmConferencia>(*tela);
        frm->show();
        janela = frm->findChild<JanelaPedidoConf*>();
    }

    // `janela` is a child of this form, so it is valid only while `frm` lives and must be fetched
    // again whenever `frm` is replaced.
    std::unique_ptr<TfrmConferencia> frm;
    JanelaPedidoConf* janela = nullptr;
};

TEST_F(JanelaPedidosConferidosTest, JanelaReabreComFiltrosVaziosESemLinhas)
{
    // Only 000101 is marked here; 000102 appears in the searches below without it, so the
    // fixture's data has it checked already, on 11/12, as the one-day search further down shows.
    executar(QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 10:00:00' where NUM_PV = '000101'"));
    // Counts the screen's signal for this button; one opening must raise it once, checked after
    // the window closes.
    QSignalSpy aviso(frm.get(), &TfrmConferencia::consultarPedidosConferidos);
    consultar([&] {
        TKSPanelFormWindow* form = janela->pfPedidoConf()->Form();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Consulta Pedidos Conferidos"));
        EXPECT_EQ(form->size(), QSize(631, 347));
        EXPECT_EQ(QApplication::focusWidget(), janela->dtConfIni());
        // The window opens with an empty grid: nothing is searched until Pesquisar is pressed.
        EXPECT_EQ(pedidosNaGrade(), QStringList());

        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        // No filter: both checked orders, 000102 first.
        EXPECT_EQ(pedidosNaGrade(), QStringList({"000102", "000101"}));
        janela->dtConfIni()->SetData(QDate(2026, 12, 12));
        QTest::keyClicks(janela->edPedEcommerce(), QStringLiteral("LV-5001"));
        QTest::keyClicks(janela->edChaveNFe(), QStringLiteral("123"));
        // The start date with the two typed filters matches no order, so the grid is emptied
        // rather than keeping the earlier rows.
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        EXPECT_EQ(pedidosNaGrade(), QStringList());
        QTest::mouseClick(janela->btFecharPedConf(), Qt::LeftButton);
    });
    EXPECT_EQ(aviso.count(), 1);

    // A second opening starts with every filter empty and no rows, so nothing of the first search
    // carries over.
    consultar([&] {
        EXPECT_TRUE(janela->dtConfIni()->Vazio());
        EXPECT_TRUE(janela->dtConfFim()->Vazio());
        EXPECT_TRUE(janela->edPedEcommerce()->text().isEmpty());
        EXPECT_TRUE(janela->edChaveNFe()->text().isEmpty());
        EXPECT_EQ(pedidosNaGrade(), QStringList());
        // A one-day range on 11/12 keeps 000102 and leaves out 000101, checked on 12/12.
        janela->dtConfIni()->SetData(QDate(2026, 12, 11));
        janela->dtConfFim()->SetData(QDate(2026, 12, 11));
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        EXPECT_EQ(pedidosNaGrade(), QStringList({"000102"}));
        // The window's own close ends this second opening, where the first used the Fechar button.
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
        // Queued, so the lambda runs from the event loop while the search is still going; there it
        // samples the modal dialog's label and the grid's row count.
        const QMetaObject::Connection aviso = QObject::connect(
            modelo->recordSet(), &RecordSet::dataChanged, janela,
            [&] {
                if (auto* modal = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()); modal && modal->isVisible())
                    espera = modal->labelText();
                linhasDuranteAPesquisa = janela->dbgPedConf()->model()->rowCount();
            },
            Qt::QueuedConnection);
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        // The lambda holds references to the locals above, so it is disconnected before they go
        // out of scope.
        QObject::disconnect(aviso);
        EXPECT_EQ(espera, QStringLiteral("Pesquisando os pedidos conferidos..."));
        EXPECT_EQ(linhasDuranteAPesquisa, 0);
        // Once the click returns, no progress dialog is left modal and the grid holds the found
        // orders.
        EXPECT_EQ(qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()), nullptr);
        EXPECT_EQ(pedidosNaGrade(), QStringList({"000102", "000101"}));
        janela->pfPedidoConf()->Form()->close();
    });
}

// The field takes a tracking code as typed or scanned (letters too; Ctrl+A selects to type over it), Enter searches,
// nothing found is said under the grid, and Escape closes the window.
TEST_F(JanelaPedidosConferidosTest, RastreioDigitadoOuLidoComEnterEEscFecha)
{
    executar(QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 10:00:00' where NUM_PV = '000101'"));
    bool fechou = false;
    consultar([&] {
        QLineEdit* chave = janela->edChaveNFe();
        chave->setFocus();
        // Lowercase letters stay as typed: the field neither filters nor changes them.
        QTest::keyClicks(chave, QStringLiteral("br000000009br"));
        EXPECT_EQ(chave->text(), QStringLiteral("br000000009br"));
        // Ctrl+A selects the whole text, so the next typing replaces it instead of adding to it.
        QTest::keyClick(chave, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(chave->selectedText(), chave->text());
        QTest::keyClicks(chave, QStringLiteral("BR123456789BR"));
        EXPECT_EQ(chave->text(), QStringLiteral("BR123456789BR"));
        // Return in the field runs the search and leaves the window open.
        QTest::keyClick(chave, Qt::Key_Return);
        EXPECT_EQ(pedidosNaGrade(), QStringList({"000101"}));
        EXPECT_TRUE(janela->pfPedidoConf()->Form()->isVisible());

        chave->clear();
        QTest::keyClicks(chave, QStringLiteral("XX999BR"));
        // The keypad's Enter searches the same as Return.
        QTest::keyClick(chave, Qt::Key_Enter);
        EXPECT_EQ(pedidosNaGrade(), QStringList());
        // An empty result is said in the label under the grid, not in a box.
        EXPECT_EQ(janela->lblFigurasTurno()->text(), QStringLiteral("Nenhum pedido conferido encontrado com esses filtros."));

        QTest::keyClick(chave, Qt::Key_Escape);
        fechou = !janela->pfPedidoConf()->Form()->isVisible();
        // When Escape fails to close the window, it is closed here so the click in consultar() can
        // return; `fechou` carries the result out for the check below.
        if (!fechou)
            janela->pfPedidoConf()->Form()->close();
    });
    EXPECT_TRUE(fechou);
    // None of these keys may raise an error box.
    EXPECT_TRUE(caixas.erros.isEmpty()) << caixas.erros.join('\n').toStdString();
}

// Every column shows its title and its values whole: the widths follow the font, never a number that fits one.
TEST_F(JanelaPedidosConferidosTest, ColunasMostramTitulosEValoresInteiros)
{
    // The parameter is read when the screen is created, hence the reopening right after.
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA/DOCUMENTO");
    reabrirTela();
    executar(QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 10:00:00' where NUM_PV = '000101'"));
    executar(QStringLiteral("update NOTASAI set DTIMP_ETIQUETA_NS = '2026-12-12 10:00:01' where DOCTO_NS = '1001'"));
    consultar([&] {
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        QTableView* grade = janela->dbgPedConf();
        const QFontMetrics medida = grade->fontMetrics();
        const QFontMetrics medidaTitulo(grade->horizontalHeader()->font());
        ASSERT_EQ(grade->model()->rowCount(), 2);
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
            // The margins demanded are 8 pixels past a title in the header's font and 4 past each
            // shown value in the grid's font, so the widths must follow the font in use.
            EXPECT_GE(grade->columnWidth(c), medidaTitulo.horizontalAdvance(titulo) + 8) << titulo.toStdString();
            for (int r = 0; r < grade->model()->rowCount(); ++r)
                EXPECT_GE(grade->columnWidth(c), medida.horizontalAdvance(mostrado(r, c)) + 4)
                    << titulo.toStdString() << ": " << mostrado(r, c).toStdString();
        }
        // Rows are 17 pixels high and the grid cannot be edited.
        EXPECT_EQ(grade->verticalHeader()->defaultSectionSize(), 17);
        EXPECT_EQ(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
        janela->pfPedidoConf()->Form()->close();
    });
}

// Per order, when the label and the document were sent, or "pendente" when a print due is missing; the list can
// keep only the orders with a print pending.
TEST_F(JanelaPedidosConferidosTest, ImpressoesPorPedidoEPendentes)
{
    parametro("CONF_ITENS_PEDIDO", "ETIQUETA_A_IMPRIMIR", "ETIQUETA/DOCUMENTO");
    reabrirTela();
    executar(QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 10:00:00' where NUM_PV = '000101'"));
    // Note 1001 is 000101's, whose row shows both times: 10:00:01 and 10:00:03 both read
    // "12/12/2026 10:00", since the dates show minutes only.
    executar(QStringLiteral("update NOTASAI set DTIMP_ETIQUETA_NS = '2026-12-12 10:00:01', DTEMIS_DANFE_NS = "
                            "'2026-12-12 10:00:03' where DOCTO_NS = '1001'"));
    consultar([&] {
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        ASSERT_EQ(pedidosNaGrade(), QStringList({"000102", "000101"}));
        EXPECT_EQ(mostrado(1, coluna("Etiqueta")), QStringLiteral("12/12/2026 10:00"));
        EXPECT_EQ(mostrado(1, coluna("Documento")), QStringLiteral("12/12/2026 10:00"));
        // 000102 has neither print while the parameter asks for both, so both of its columns say
        // "pendente".
        EXPECT_EQ(mostrado(0, coluna("Etiqueta")), QStringLiteral("pendente"));
        EXPECT_EQ(mostrado(0, coluna("Documento")), QStringLiteral("pendente"));

        // Checking the box alone changes nothing; the search must run again for it to take effect.
        janela->chkPendentes()->setChecked(true);
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        EXPECT_EQ(pedidosNaGrade(), QStringList({"000102"}));
        janela->pfPedidoConf()->Form()->close();
    });
}

TEST_F(JanelaPedidosConferidosTest, DataInvalidaOuErroDoBancoVaoParaACaixaDeErro)
{
    consultar([&] {
        // The digits give 31/02/2026, a date that does not exist; the search is refused with an
        // error box naming the typed text.
        QTest::keyClicks(janela->dtConfFim(), QStringLiteral("31022026"));
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        EXPECT_EQ(caixas.erros, QStringList({QStringLiteral("'31/02/2026' não é uma data válida")}));

        janela->dtConfFim()->clear();
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        // With the bad date cleared the search runs; only 000102 comes back, since 000101 is not
        // marked in this test.
        EXPECT_EQ(pedidosNaGrade(), QStringList({"000102"}));
        Connection semBanco;
        // An unconnected Connection makes the search fail: a second error box, the dataset left
        // closed and the grid empty.
        janela->pesquisa().setConnection(&semBanco);
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        EXPECT_EQ(caixas.erros.size(), 2);
        EXPECT_FALSE(janela->pesquisa().cdsPedConf().isActive());
        EXPECT_EQ(pedidosNaGrade(), QStringList());
        // `semBanco` lives only inside this lambda, so the real connection goes back before the
        // window closes.
        janela->pesquisa().setConnection(sistema->Conexao);
        QTest::mouseClick(janela->btFecharPedConf(), Qt::LeftButton);
    });
}

// F3 with no order closes at once; with an order in the middle it asks first, and No keeps the station as it was.
TEST_F(JanelaPedidosConferidosTest, F2EF3SeguemPelosBotoes)
{
    QSignalSpy fechar(frm.get(), &TfrmConferencia::fecharSolicitado);
    // With no order in progress, F3 emits fecharSolicitado at once and asks nothing.
    QTest::keyClick(frm->edtRastNfe(), Qt::Key_F3);
    EXPECT_EQ(fechar.count(), 1);
    EXPECT_TRUE(caixas.confirmacoes.isEmpty());
    QTest::keyClicks(frm->edtRastNfe(), QStringLiteral("BR123456789BR"));
    // Reading a tracking code starts 000101's check, so the screen stops waiting for an order.
    QTest::keyClick(frm->edtRastNfe(), Qt::Key_Return);
    ASSERT_FALSE(tela->aguardandoPedido());

    // The answer the fixture's boxes give to the next question: No.
    caixas.resposta = false;
    // F3 now asks first; No leaves the count at 1 and the order in progress.
    QTest::keyClick(frm->edtCxUnit(), Qt::Key_F3);
    EXPECT_EQ(fechar.count(), 1);
    EXPECT_EQ(caixas.confirmacoes,
              QStringList({"O pedido 000101 está em conferência (0 de 4 volumes lidos). Fechar a estação mesmo assim? "
                           "Ao abrir de novo, a conferência pode ser retomada."}));
    EXPECT_FALSE(tela->aguardandoPedido());
    caixas.resposta = true;
    // Yes: the close request goes out, raising the count to 2.
    QTest::keyClick(frm->edtCxUnit(), Qt::Key_F3);
    EXPECT_EQ(fechar.count(), 2);

    // F2 abandons the order: the screen waits again and says how many of its volumes were read.
    QTest::keyClick(frm->edtCxUnit(), Qt::Key_F2);
    EXPECT_TRUE(tela->aguardandoPedido());
    EXPECT_EQ(frm->lblErro()->text(),
              QStringLiteral("Conferência do pedido 000101 abandonada (0 de 4 volumes lidos). Leia o próximo pedido."));
}

TEST_F(JanelaPedidosConferidosTest, BotoesTomamAsFigurasDaListaGlobal)
{
    // Without the global module the buttons keep their action names and draw as plain buttons.
    EXPECT_EQ(botaoDaTela(QStringLiteral("F3 - Fechar"))->Action(), QStringLiteral("FECHAR"));
    // No image list exists without the module, so the button draws no picture.
    EXPECT_FALSE(botaoDaTela(QStringLiteral("F3 - Fechar"))->DesenhaImagem());
    // Each button's tip says what that button does: none the same, none "Sair".
    QStringList dicas;
    const std::pair<const char*, const char*> esperadas[] = {
        {"Consultar Pedidos Conferidos", "pedidos já conferidos"}, {"F2 - Desistir", "Abandona"}, {"F3 - Fechar", "Fecha a estação"}};
    for (const auto& [legenda, trecho] : esperadas) {
        const QString dica = botaoDaTela(QString::fromUtf8(legenda))->toolTip();
        EXPECT_TRUE(dica.contains(QString::fromUtf8(trecho))) << legenda << ": " << dica.toStdString();
        EXPECT_NE(dica, QStringLiteral("Sair"));
        dicas << dica;
        EXPECT_EQ(botaoDaTela(QString::fromUtf8(legenda))->focusPolicy(), Qt::NoFocus);
    }
    // Three buttons and three distinct tips: two buttons sharing one tip would bring the count
    // below 3.
    dicas.removeDuplicates();
    EXPECT_EQ(dicas.size(), 3);

    TDmGlobal modulo;
    // This form is built while `modulo` lives, and its buttons take their images from its imPadrao
    // list; "F3 - Fechar" and the window's "Fechar" share index 7.
    TfrmConferencia comFiguras(*tela);
    const std::pair<const char*, int> esperados[] = {
        {"Consultar Pedidos Conferidos", 21}, {"F2 - Desistir", 1}, {"F3 - Fechar", 7}, {"Pesquisar", 5}, {"Fechar", 7}};
    for (const auto& [legenda, indice] : esperados) {
        TKSButton* achado = nullptr;
        // No break: when two buttons share a caption, the last one found is checked.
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
    // 000109 is checked 30 minutes after 000101, the span the rate in the figures line is taken
    // over.
    executar(QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 10:30:00' where NUM_PV = '000109'"));
    // The port as Parametros.ini names it at the reprint, not at the start.
    tela->FPortaImpressao = porta;
    // The port named here sits in a folder that is never created, so the reprint must fail; a
    // reprint that used the screen's own port would not mention "sem-pasta".
    inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[Paths]\nDB=%1\n"
                                   "[ETIQUETAS]\nPORTA_IMPRESSAO=%2\n")
                        .arg(banco->path(), inst.pasta() + QStringLiteral("/sem-pasta/etiqueta.prn")));
    consultar([&] {
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        // 000102 (demo), 000101 and 000109: three orders; 1 + 4 + 2 units; two checks 30 minutes apart bound
        // 000101 and 000109, but 000102 was checked the day before.
        EXPECT_EQ(pedidosNaGrade(), (QStringList{"000102", "000101", "000109"}));
        // Only the counts are checked; the rate after the prefix is left free.
        EXPECT_TRUE(janela->lblFigurasTurno()->text().startsWith(QStringLiteral("Pedidos: 3   Volumes: 7   Pedidos por hora: ")))
            << janela->lblFigurasTurno()->text().toStdString();

        // Row 1 is 000101, the order whose label is reprinted.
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
    // The failed reprint leaves note 1001 with no label print time.
    EXPECT_TRUE(ConferenciaFixture::consultar("select DTIMP_ETIQUETA_NS from NOTASAI where DOCTO_NS = '1001'").isNull());
}

} // namespace
