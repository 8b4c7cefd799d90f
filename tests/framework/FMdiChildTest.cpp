// The base child screen on the offscreen platform: Enter through the fields, the title-bar menu, showing,
// minimizing to tiles and back, the modal show and the branch check on a real access database.
#include "framework/MenuTela.h"
#include "framework/RoteamentoEnter.h"
#include "framework/widgets/AcoesMenuTela.h"
#include "framework/widgets/CampoData.h"
#include "framework/widgets/FMdiChild.h"
#include "framework/widgets/FormJanelaMinimizada.h"
#include "framework/widgets/JanelaMdiChild.h"
#include "framework/widgets/KSFilialEdit.h"
#include "framework/widgets/Tag.h"
#include "platform/db/Query.h"
#include "startup/InstalacaoTeste.h"
#include "startup/Sistema.h"
#include "support/AplicacaoWidgets.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A screen with one field of every kind the Enter handling tells apart, in this tab order.
class TelaTeste : public TfMdiChild
{
public:
    // The fields are put into the layout in their tab order. `proprio` is then marked as handling
    // Enter itself, and `parado` gets the tag that makes Enter stop on it. The grid gets a 2 × 3
    // model with the current cell at (0, 0), so moving one column right shows up as column 1. The
    // combo starts on item 1, so a later reset to -1 can be seen.
    explicit TelaTeste(TSistema* sistema = nullptr, const QString& titulo = QStringLiteral("Tela de teste"))
        : TfMdiChild(nullptr, QStringLiteral("Teste.exe"), sistema)
    {
        setObjectName(QStringLiteral("frmTeste"));
        setWindowTitle(titulo);
        auto* layout = new QVBoxLayout(this);
        // Adding the widgets in this sequence reparents them in this sequence too, and that sets
        // the default focus chain that Enter follows; `ultimo` comes last, so Enter from it wraps
        // back to `simples`.
        for (QWidget* w : std::initializer_list<QWidget*>{simples, proprio, parado, multilinha, grade, data, combo, ultimo})
            layout->addWidget(w);
        TratarEnterProprio(proprio);
        SetTag(parado, TagEnterSemAvanco);
        // The model is parented to the grid, so the grid owns it.
        auto* modelo = new QStandardItemModel(2, 3, grade);
        grade->setModel(modelo);
        grade->setCurrentIndex(modelo->index(0, 0));
        combo->addItems({"A", "B"});
        combo->setCurrentIndex(1);
    }

    // These member initialisers run before the constructor body; once the layout reparents the
    // widgets, the screen owns them.
    QLineEdit* simples = new QLineEdit;
    QLineEdit* proprio = new QLineEdit;
    QLineEdit* parado = new QLineEdit;
    QPlainTextEdit* multilinha = new QPlainTextEdit;
    QTableView* grade = new QTableView;
    CampoData* data = new CampoData;
    QComboBox* combo = new QComboBox;
    QLineEdit* ultimo = new QLineEdit;
};

// Every test gets a fresh TSistema, a shown main window whose central widget is an MDI area, and
// message boxes that are recorded instead of shown.
class FMdiChildTest : public ::testing::Test
{
protected:
    // The application object is created once for the whole suite, before any widget exists.
    static void SetUpTestSuite() { garantirAplicacao(); }

    void SetUp() override
    {
        // The installation parameters are written before the TSistema is created; the branch test
        // later rewrites them with a real database path.
        inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[Paths]\nDB=x.fdb\n"));
        sistema = std::make_unique<TSistema>();
        principal.setCentralWidget(area);
        principal.resize(1000, 700);
        principal.show();
        // The main window is shown and activated so that MDI children inside it can take focus and
        // be activated.
        QApplication::setActiveWindow(&principal);
    }

    // A screen in the frame at a place and size of its own.
    TelaTeste* filha(const QString& titulo, const QRect& geometria)
    {
        auto* tela = new TelaTeste(sistema.get(), titulo);
        // `MostrarComoFilha` returns the frame, so the geometry is set on the frame and not on the
        // screen inside it.
        tela->MostrarComoFilha(area)->setGeometry(geometria);
        return tela;
    }

    // Tiles are sub-windows of the same area, so they are picked out by type from creation order:
    // the first window minimised comes first.
    QList<TfrmFormJanelaMinimizada*> miniaturas() const
    {
        QList<TfrmFormJanelaMinimizada*> lista;
        for (QMdiSubWindow* janela : area->subWindowList(QMdiArea::CreationOrder))
            if (auto* m = qobject_cast<TfrmFormJanelaMinimizada*>(janela))
                lista << m;
        return lista;
    }

    InstalacaoTeste inst;
    std::unique_ptr<TSistema> sistema;
    QMainWindow principal;
    // `setCentralWidget` hands this raw pointer to `principal`, which deletes it.
    QMdiArea* area = new QMdiArea;
    // Alerts and errors are collected into `alertas` and `erros`, so tests can check their texts
    // without a dialog blocking.
    RecordingMessageBoxes caixas;
};

TEST_F(FMdiChildTest, EnterPercorreOsCamposComCadaExcecao)
{
    TelaTeste tela;
    tela.show();
    // The screen is shown on its own and activated, so `setFocus` really moves focus.
    QApplication::setActiveWindow(&tela);
    // `focoDepois` is the widget expected to hold focus after Return, and `campoRecebe` says
    // whether the key must reach the field itself.
    struct Caso { QWidget* campo; QWidget* focoDepois; bool campoRecebe; };
    const Caso casos[] = {
        {tela.simples, tela.proprio, false},     // a plain field: on to the next
        {tela.proprio, tela.proprio, true},      // its own handler: left to it
        {tela.parado, tela.parado, false},       // tag 88889: swallowed, no move
        {tela.multilinha, tela.multilinha, true},// a new line
        {tela.grade, tela.grade, true},          // a column to the right
        {tela.ultimo, tela.simples, false},      // wraps around
    };
    for (const Caso& c : casos) {
        c.campo->setFocus();
        ASSERT_TRUE(c.campo->hasFocus());
        int recebidos = 0;
        // Only line edits emit `returnPressed`, so for them this counter shows whether the key
        // reached the field.
        if (auto* linha = qobject_cast<QLineEdit*>(c.campo))
            QObject::connect(linha, &QLineEdit::returnPressed, &tela, [&] { ++recebidos; });
        QTest::keyClick(c.campo, Qt::Key_Return);
        // Other widgets reveal the key by its effect instead: one newline counts as one Return
        // received.
        if (c.campo == tela.multilinha)
            recebidos = tela.multilinha->toPlainText().count(u'\n');
        if (c.campo == tela.grade)
            recebidos = tela.grade->currentIndex().column();
        EXPECT_EQ(recebidos > 0, c.campoRecebe) << c.campo->metaObject()->className();
        EXPECT_TRUE(c.focoDepois->hasFocus()) << c.campo->metaObject()->className();
    }
}

TEST_F(FMdiChildTest, MostrarNaMolduraLimpaOsCamposERegistraATela)
{
    auto* tela = new TelaTeste(sistema.get());
    tela->simples->setText("digitado");
    tela->multilinha->setPlainText("texto");
    tela->data->SetData(QDate(2026, 12, 13));
    // Showing inside the frame clears the text fields and the combo selection, but keeps dates and
    // combo items; it also makes the screen `TelaAtiva` and records its path.
    tela->MostrarComoFilha(area);
    EXPECT_TRUE(tela->simples->text().isEmpty());
    EXPECT_TRUE(tela->multilinha->toPlainText().isEmpty());
    EXPECT_EQ(tela->data->Data(), QDate(2026, 12, 13));   // dates stay
    EXPECT_EQ(tela->combo->currentIndex(), -1);
    EXPECT_EQ(tela->combo->count(), 2);                     // the items stay
    EXPECT_EQ(sistema->TelaAtiva, tela);
    EXPECT_EQ(tela->CaminhoTela, QStringLiteral("Teste.exe"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);     // the hourglass went at the show

    // A screen shown by itself keeps its fields.
    TelaTeste sozinha;
    sozinha.simples->setText("digitado");
    // A plain `show` outside a frame does not run the clearing.
    sozinha.show();
    EXPECT_EQ(sozinha.simples->text(), QStringLiteral("digitado"));
}

TEST_F(FMdiChildTest, BotaoNaBarraDeTituloEMenuPorUsuario)
{
    TelaTeste* tela = filha(QStringLiteral("Tela de teste"), QRect(10, 10, 500, 400));
    JanelaMdiChild* moldura = tela->Moldura();
    QToolButton* botao = tela->cpbLogSis();
    EXPECT_EQ(botao->parentWidget(), moldura);
    EXPECT_TRUE(botao->isVisible());
    // On the title bar: above the screen, left of the frame's own buttons.
    EXPECT_LE(botao->geometry().bottom(), tela->geometry().top());
    // The button must end to the left of the frame's own minimise area, so it cannot overlap it.
    EXPECT_LT(botao->geometry().right(), moldura->AreaBotaoMinimizar().left());

    // The menu is rebuilt on every call, so each check sees the current user. Entries flagged
    // `noTicket` count only while the Ticket submenu itself is visible.
    auto visiveis = [&] {
        tela->PrepararMenu();
        QStringList lista;
        for (const DescricaoEntradaMenu& d : entradasMenuTela())
            if (tela->EntradaMenu(d.entrada)->isVisible() && (!d.noTicket || tela->mmTicket()->isVisible()))
                lista << tela->EntradaMenu(d.entrada)->text();
        return lista;
    };
    EXPECT_EQ(visiveis(), QStringList({"Log de Alterações", "Gerenciador de Relatórios"}));
    // Switching to the support user adds four entries between and after the two an ordinary user
    // sees.
    sistema->Usuario = QString::fromLatin1(UsuarioSuporteFabricante);
    EXPECT_EQ(visiveis(), QStringList({"Log de Alterações", "Parâmetros da Tela", "Criar Tarefa Redmine",
                                       "Gerenciador de Relatórios", "Criar", "Consultar"}));
    EXPECT_EQ(tela->mmTicket()->text(), QStringLiteral("Ticket"));

    // Windows not yet there: disabled entries; a registered action enables its entry and runs on the screen.
    QAction* log = tela->EntradaMenu(EntradaMenuTela::Log1);
    EXPECT_FALSE(log->isEnabled());
    TfMdiChild* aberta = nullptr;
    // An action registered for the entry both enables it and is called with the screen it was
    // triggered on.
    registrarAcaoMenuTela(EntradaMenuTela::Log1, [&](TfMdiChild& t) { aberta = &t; });
    tela->PrepararMenu();
    EXPECT_TRUE(log->isEnabled());
    log->trigger();
    EXPECT_EQ(aberta, tela);
    // An empty action undoes the registration, so other tests do not inherit it.
    registrarAcaoMenuTela(EntradaMenuTela::Log1, {});

    // The report manager: greyed out without a report module; with one, it opens on the screen's report key.
    QAction* gerenciador = tela->EntradaMenu(EntradaMenuTela::GerenciadordeRelatrios1);
    EXPECT_FALSE(gerenciador->isEnabled());
    QString formularioAberto;
    registrarAcaoMenuTela(EntradaMenuTela::GerenciadordeRelatrios1, [&](TfMdiChild& t) { formularioAberto = t.FormularioReport; });
    tela->PrepararMenu();
    EXPECT_TRUE(gerenciador->isEnabled());
    gerenciador->trigger();
    // Triggering the entry sets `FormularioReport` to the object name before the action runs,
    // which is why the action already sees "frmTeste".
    EXPECT_EQ(tela->FormularioReport, QStringLiteral("frmTeste"));
    EXPECT_EQ(formularioAberto, QStringLiteral("frmTeste"));
    registrarAcaoMenuTela(EntradaMenuTela::GerenciadordeRelatrios1, {});

    // The button opens the menu.
    QTest::mouseClick(botao, Qt::LeftButton);
    // Clicking the title-bar button pops up the screen's menu, which is hidden again right away.
    EXPECT_TRUE(tela->pmMenu()->isVisible());
    tela->pmMenu()->hide();
}

TEST_F(FMdiChildTest, MinimizarViraMiniaturaERestaurarDevolveTudo)
{
    TelaTeste* tela = filha(QStringLiteral("Pedidos de venda"), QRect(120, 80, 420, 360));
    const QRect antes = tela->Moldura()->geometry();
    tela->simples->setText("digitado");
    tela->Moldura()->showMinimized();
    // The tile is created through queued work, so events are processed before it is looked for.
    QApplication::processEvents();

    EXPECT_FALSE(tela->Moldura()->isVisible());
    ASSERT_EQ(miniaturas().size(), 1);
    TfrmFormJanelaMinimizada* miniatura = miniaturas().first();
    EXPECT_EQ(Tag(miniatura), 99);
    EXPECT_EQ(miniatura->widget()->size(), QSize(298, 40));   // 296 × 38 inside a thin border
    EXPECT_EQ(miniatura->Caption(), QStringLiteral("Pedidos de venda"));
    // The first tile is placed one pixel in from the area's top-left corner.
    EXPECT_EQ(miniatura->pos(), QPoint(1, 1));
    EXPECT_EQ(miniatura->AreaClique()->cursor().shape(), Qt::PointingHandCursor);

    // Lit under the mouse, back to normal when it leaves.
    auto fundo = [&] { return miniatura->ImagemFundo().convertToFormat(QImage::Format_RGB32); };
    // Both pictures are converted to one format, so the comparison looks only at pixels.
    auto imagem = [&](int i) { return miniatura->Imagens().Images[i].Image.convertToFormat(QImage::Format_RGB32); };
    QEvent saida(QEvent::Leave);   // the tile may have come up under the pointer
    // A Leave is sent first, so the check starts from the unlit state even if the pointer is over
    // the new tile.
    QApplication::sendEvent(miniatura->AreaClique(), &saida);
    EXPECT_EQ(fundo(), imagem(0));
    QEnterEvent entrada(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(miniatura->AreaClique(), &entrada);
    EXPECT_TRUE(miniatura->Acesa());
    EXPECT_EQ(miniatura->CorFaixa(), QColor(8, 92, 246));
    EXPECT_EQ(fundo(), imagem(1));
    QApplication::sendEvent(miniatura->AreaClique(), &saida);
    EXPECT_FALSE(miniatura->Acesa());
    EXPECT_EQ(miniatura->CorFaixa(), QColor(65, 131, 251));
    EXPECT_EQ(fundo(), imagem(0));

    // Clicking the tile gives back the frame's earlier geometry and the typed text, and resets the
    // screen's tag to 0.
    QTest::mouseClick(miniatura->AreaClique(), Qt::LeftButton);
    EXPECT_TRUE(tela->Moldura()->isVisible());
    EXPECT_EQ(tela->Moldura()->geometry(), antes);
    EXPECT_EQ(tela->simples->text(), QStringLiteral("digitado"));
    EXPECT_EQ(Tag(tela), 0);
    // The tile is removed by deferred deletion, so those posted events must be flushed before the
    // area's window list drops it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(miniaturas().isEmpty());
}

TEST_F(FMdiChildTest, TresMiniaturasEmpilhadasELegendaCortada)
{
    // A 40-character caption is kept whole; the 41-character one below is cut to these same 40
    // characters followed by "...".
    const QString longa = QStringLiteral("Uma legenda de tela com quarenta e um ca");   // 40
    ASSERT_EQ(longa.size(), 40);
    QList<TelaTeste*> telas;
    for (const QString& titulo : {longa, longa + u'r', QStringLiteral("Terceira")})
        telas << filha(titulo, QRect(200, 100, 300, 200));
    for (TelaTeste* t : telas)
        t->Moldura()->showMinimized();
    QApplication::processEvents();
    const QList<TfrmFormJanelaMinimizada*> lista = miniaturas();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0]->Caption(), longa);
    EXPECT_EQ(lista[1]->Caption(), longa + QStringLiteral("..."));
    // Each new tile goes on top and pushes the older ones down one tile height. With height h, the
    // third tile is at y = 1, the second at 1 + h and the first at 1 + 2h.
    const int altura = lista[0]->height();
    EXPECT_EQ(lista[2]->pos(), QPoint(1, 1));
    EXPECT_EQ(lista[1]->pos(), QPoint(1, altura + 1));
    EXPECT_EQ(lista[0]->pos(), QPoint(1, 2 * altura + 1));

    // Restoring the middle one closes the gap.
    lista[1]->Restaurar();
    EXPECT_EQ(lista[2]->pos(), QPoint(1, 1));
    EXPECT_EQ(lista[0]->pos(), QPoint(1, altura + 1));
}

TEST_F(FMdiChildTest, TelaMaximizadaMinimizadaERestauradaMantemOsCampos)
{
    TelaTeste* tela = filha(QStringLiteral("Pedidos de venda"), QRect(120, 80, 420, 360));
    tela->simples->setText("digitado");
    // Maximising the frame hides and shows it again; if that counted as a new showing, the fields
    // would be cleared.
    tela->Moldura()->showMaximized();   // the frame hides and shows itself: not a new showing
    EXPECT_EQ(tela->simples->text(), QStringLiteral("digitado"));
    tela->Moldura()->showMinimized();
    QApplication::processEvents();
    ASSERT_EQ(miniaturas().size(), 1);
    // Restoring from the tile returns the frame to its maximised state, not to its normal
    // geometry.
    miniaturas().first()->Restaurar();
    EXPECT_TRUE(tela->Moldura()->isMaximized());
    EXPECT_EQ(tela->simples->text(), QStringLiteral("digitado"));
}

TEST_F(FMdiChildTest, ShowModalSemMinimizarDevolveOResultado)
{
    TelaTeste tela;
    tela.simples->setText("mantido");
    bool modalDurante = false;
    bool semMinimizar = false;
    // A zero-delay timer fires inside the event loop of `ShowModal`, so it sees the screen while
    // it is modal. It sets `ModalResult` and closes the screen, and that value is what `ShowModal`
    // returns.
    QTimer::singleShot(0, &tela, [&] {
        modalDurante = tela.Modal();
        // Shown modally, the screen is a top-level window with no minimise button.
        semMinimizar = !(tela.windowFlags() & Qt::WindowMinimizeButtonHint) && tela.isWindow();
        tela.ModalResult = 2;
        tela.close();
    });
    EXPECT_EQ(tela.ShowModal(), 2);
    EXPECT_TRUE(modalDurante);
    EXPECT_TRUE(semMinimizar);
    EXPECT_EQ(tela.simples->text(), QStringLiteral("mantido"));
}

// The branch check on a real access database: the user's branches come from FILIAL_USUARIOS.
TEST_F(FMdiChildTest, FilialPreenchidaParaUsuarioRestritoESemRestricao)
{
    TempDatabase banco(TempDatabase::schemaScript());
    // DB and ACESSO both point to the temporary database, so the branch lookup reads the table
    // filled below.
    inst.parametros(QStringLiteral("[Banco]\nBanco=DevartFireBird\nVersaoFirebird=3\n[Paths]\nDB=%1\nACESSO=%1\n")
                        .arg(banco.path()));
    // The user ANA is limited to branches 1 and 3.
    banco.runScript(QStringLiteral("delete from FILIAL_USUARIOS;\ninsert into FILIAL_USUARIOS values ('ANA', 1);\n"
                                   "insert into FILIAL_USUARIOS values ('ANA', 3);\n"));
    TSistema comAcesso;
    // Connections are created, then configured, then the modules are built on top of them.
    comAcesso.CriarConexoes();
    comAcesso.ConfigurarConexoes();
    comAcesso.CriarModulos();

    TelaTeste tela(&comAcesso);
    // Both branch edits are children of the screen, and `FilialPreenchida` checks them.
    auto* filial = new TKSFilialEdit(&tela);
    auto* outra = new TKSFilialEdit(&tela);
    filial->setText("0");
    // The system's user has no rows in FILIAL_USUARIOS, so "0" passes.
    EXPECT_TRUE(tela.FilialPreenchida());   // no restriction for this user
    comAcesso.Usuario = QStringLiteral("ANA");
    // For ANA, "0" in one field with the other empty fails, and the required-field alert is
    // raised.
    EXPECT_FALSE(tela.FilialPreenchida());
    EXPECT_EQ(caixas.alertas, QStringList{"Obrigatório preenchimento do(s) campo(s) Filial."});
    outra->setText("3");
    // Once the other field holds 3, one of ANA's branches, the check passes.
    EXPECT_TRUE(tela.FilialPreenchida());

    // When shown, the branch fields learn the user's branches.
    tela.show();
    // Showing the screen loads ANA's branches into every branch edit, in table order.
    EXPECT_EQ(filial->Filial_Autorizada(), QStringList({"1", "3"}));
}

} // namespace
