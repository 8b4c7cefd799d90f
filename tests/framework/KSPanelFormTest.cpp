/*
 * Checks a panel form that lifts a design panel off the screen it was laid out on and shows it in
 * a window of its own. The window takes the panel's size when the panel has one, and otherwise
 * FormWidth by FormHeight; the panel is renamed after the form and fills the window. Each test
 * builds its widgets with montar and opens the window with mostrar, whose callback runs inside the
 * blocking Show and must close the window for Show to return. FormConfig and the event handlers
 * are read again at every showing, and deleting the panel destroys the form and its window.
 */
#include "framework/widgets/KSDesignPanel.h"
#include "framework/widgets/KSPanelForm.h"
#include "framework/widgets/KSPanelFormWindow.h"
#include "support/AplicacaoWidgets.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

class KSPanelFormTest : public ::testing::Test
{
protected:
    // Runs once before any fixture is built, so before the tela member widget of any test exists.
    static void SetUpTestSuite() { garantirAplicacao(); }

    // A screen with a design panel holding one edit, and its panel form.
    TKSPanelForm* montar(QSize tamanhoPainel)
    {
        auto* pf = new TKSPanelForm(&tela);
        pf->setObjectName(QStringLiteral("pfTeste"));
        // The window's size whenever the panel has no valid size of its own, as the first test
        // checks with 631 by 347.
        pf->FormWidth = 631;
        pf->FormHeight = 347;
        painel = new TKSDesignPanel(&tela);
        // An invalid QSize, such as QSize(), leaves the panel at its default size, so FormWidth
        // and FormHeight decide the window's size.
        if (tamanhoPainel.isValid())
            painel->resize(tamanhoPainel);
        edit = new QLineEdit(painel);
        (new QVBoxLayout(painel))->addWidget(edit);
        // Moves the panel into the form's window and names it after the form plus "_Panel"; the
        // tests keep reaching painel and edit through the fixture afterwards.
        pf->SetPanel(painel);
        return pf;
    }

    // Shows the panel form; `enquanto` runs once the window is up, and must close it.
    void mostrar(TKSPanelForm* pf, const std::function<void()>& enquanto)
    {
        bool rodou = false;
        // A zero-delay timer fires only once an event loop runs, here the one inside Show, so the
        // callback sees the window already shown; rodou is captured by reference and outlives the
        // callback because Show returns before this frame ends.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(pf->Form()));
            rodou = true;
            enquanto();
        });
        // Blocks until the window is closed; if enquanto never closes it, the test hangs here.
        pf->Show();
        // False would mean Show returned without running the event loop that fires the timer.
        EXPECT_TRUE(rodou);
        EXPECT_FALSE(pf->Form()->isVisible());
    }

    QWidget tela;
    TKSDesignPanel* painel = nullptr;
    QLineEdit* edit = nullptr;
};

TEST_F(KSPanelFormTest, PainelSemLarguraAbreNoTamanhoDoPanelForm)
{
    TKSPanelForm* pf = montar(QSize());
    EXPECT_EQ(painel->objectName(), QStringLiteral("pfTeste_Panel"));
    EXPECT_EQ(painel->parentWidget(), pf->Form());   // out of the screen it was laid out on
    mostrar(pf, [&] {
        EXPECT_EQ(pf->Form()->size(), QSize(631, 347));
        EXPECT_EQ(painel->geometry(), pf->Form()->rect());   // the panel fills the window
        pf->Form()->close();
    });
}

TEST_F(KSPanelFormTest, PainelComTamanhoProprioDaOTamanhoDaJanela)
{
    // A panel of 300 by 200 wins over FormWidth and FormHeight.
    TKSPanelForm* pf = montar(QSize(300, 200));
    mostrar(pf, [&] {
        EXPECT_EQ(pf->Form()->size(), QSize(300, 200));
        pf->Form()->close();
    });
}

TEST_F(KSPanelFormTest, RenomearOPanelFormRenomeiaOPainel)
{
    TKSPanelForm* pf = montar(QSize());
    // The panel's name follows every rename of the form, not only the name it had at SetPanel.
    pf->setObjectName(QStringLiteral("pfOutro"));
    EXPECT_EQ(painel->objectName(), QStringLiteral("pfOutro_Panel"));
}

TEST_F(KSPanelFormTest, FecharPelaCaixaEncerraShowEControlesFicamEntreExibicoes)
{
    TKSPanelForm* pf = montar(QSize());
    int exibicoes = 0;
    pf->OnShow = [&] { ++exibicoes; };
    mostrar(pf, [&] {
        // The typed text is checked at the next showing to prove the same edit comes back,
        // contents intact.
        QTest::keyClicks(edit, QStringLiteral("abc"));
        // The close box: a close request from the window system.
        QCloseEvent fechar;
        // sendEvent hands the close event straight to the window, the way a close request from the
        // window system arrives, without calling close().
        QApplication::sendEvent(pf->Form(), &fechar);
    });
    mostrar(pf, [&] {
        EXPECT_EQ(edit->text(), QStringLiteral("abc"));
        pf->Form()->close();   // as a button of the panel does
    });
    // OnShow runs once per Show call, so both showings count.
    EXPECT_EQ(exibicoes, 2);
}

TEST_F(KSPanelFormTest, ConfiguracoesEEventosAplicadosACadaExibicao)
{
    TKSPanelForm* pf = montar(QSize());
    TFormConfig& config = pf->FormConfig;
    // The defaults of a new form, before any setting is changed.
    EXPECT_EQ(config.Caption, QStringLiteral("KSPanelForm"));
    EXPECT_EQ(config.BorderStyle, TFormBorderStyle::bsSizeable);
    EXPECT_EQ(config.Position, TPosition::poDefaultPosOnly);
    EXPECT_EQ(config.AlphaBlendValue, 255);
    config.Caption = QStringLiteral("Consulta");
    config.BorderIcons = biSystemMenu;
    config.BorderStyle = TFormBorderStyle::bsSingle;
    config.AlphaBlendValue = 0;   // transparency off: the value is not used

    bool podeFechar = false;
    int consultas = 0, fechamentos = 0;
    pf->OnCloseQuery = [&](bool& pode) {
        ++consultas;
        pode = podeFechar;
    };
    pf->OnClose = [&] { ++fechamentos; };
    mostrar(pf, [&] {
        TKSPanelFormWindow* janela = pf->Form();
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Consulta"));
        // With bsSingle the window is pinned to one size, its minimum equal to its maximum.
        EXPECT_EQ(janela->minimumSize(), janela->maximumSize());   // a single border does not resize
        EXPECT_TRUE(janela->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(janela->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(janela->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_DOUBLE_EQ(janela->windowOpacity(), 1.0);
        // close() returns false when OnCloseQuery leaves pode false, and the window stays up.
        EXPECT_FALSE(janela->close());   // refused by OnCloseQuery
        EXPECT_TRUE(janela->isVisible());
        // Escape does not close the window either.
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(janela->isVisible());
        podeFechar = true;
        janela->close();
    });
    // Two queries, the refused close and the accepted one, since Escape raised none; OnClose ran
    // only for the close that went through.
    EXPECT_EQ(consultas, 2);
    EXPECT_EQ(fechamentos, 1);

    // Settings changed between showings reach the window at the next one.
    config.AlphaBlend = true;
    // With AlphaBlend on, the opacity is the value over 255: 204 / 255 = 0.8, hence the 0.01
    // tolerance.
    config.AlphaBlendValue = 204;
    config.BorderStyle = TFormBorderStyle::bsSizeable;
    config.BorderIcons = biSystemMenu | biMinimize | biMaximize;
    mostrar(pf, [&] {
        EXPECT_NEAR(pf->Form()->windowOpacity(), 0.8, 0.01);
        // Back to bsSizeable, the minimum and maximum sizes differ again.
        EXPECT_NE(pf->Form()->minimumSize(), pf->Form()->maximumSize());
        EXPECT_TRUE(pf->Form()->windowFlags() & Qt::WindowMaximizeButtonHint);
        pf->Form()->close();
    });
}

TEST_F(KSPanelFormTest, KeyPreviewVeAsTeclasAntesDoControle)
{
    TKSPanelForm* pf = montar(QSize());
    QList<int> vistas;
    // The key arrives by reference; setting it to 0 stops it before the focused control, which the
    // edit's final text "ab" confirms.
    pf->OnKeyDown() = [&](int& tecla, Qt::KeyboardModifiers) {
        vistas << tecla;
        if (tecla == Qt::Key_X)
            tecla = 0;   // consumed: the edit never sees it
    };
    pf->SetKeyPreview(true);
    EXPECT_TRUE(pf->KeyPreview());
    mostrar(pf, [&] {
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("axb"));
        EXPECT_EQ(edit->text(), QStringLiteral("ab"));
        pf->Form()->close();
    });
    // With preview on, every key reaches the handler first and in typing order, including the one
    // it consumed.
    EXPECT_EQ(vistas, QList<int>({Qt::Key_A, Qt::Key_X, Qt::Key_B}));

    // Without preview the window sees only the keys its controls leave alone.
    vistas.clear();
    pf->SetKeyPreview(false);
    mostrar(pf, [&] {
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("axb"));
        EXPECT_EQ(edit->text(), QStringLiteral("axb"));
        QTest::keyClick(edit, Qt::Key_F5);
        pf->Form()->close();
    });
    // Only F5 reaches the handler, because the edit takes the letters.
    EXPECT_EQ(vistas, QList<int>({Qt::Key_F5}));
}

TEST_F(KSPanelFormTest, PainelDestruidoLevaOPanelForm)
{
    // QPointer turns null when its object is destroyed, so the form and its window can still be
    // checked after the panel is gone.
    QPointer<TKSPanelForm> pf = montar(QSize());
    QPointer<TKSPanelFormWindow> janela = pf->Form();
    delete painel;
    // The form and window go through deferred deletion, so pending DeferredDelete events must be
    // flushed before the pointers turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pf.isNull());
    EXPECT_TRUE(janela.isNull());
}

} // namespace
