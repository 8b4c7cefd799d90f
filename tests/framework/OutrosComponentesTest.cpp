/*
 * Drives the framework's widgets inside a live Qt application and checks their behaviour. The
 * widgets covered are the popup button's menu building and its selection event, the speed button's
 * icon when disabled, the image's enter and leave callbacks, the background panel's darkened copy
 * of its window and the date field's empty, invalid and valid states. Each test builds its widgets
 * on the stack. The fixture makes sure the application object exists before the first of them is
 * constructed.
 */
#include "framework/widgets/CampoData.h"
#include "framework/widgets/KSBackgroundPanel.h"
#include "framework/widgets/KSButtonPopup.h"
#include "framework/widgets/KSImage.h"
#include "framework/widgets/KSSpeedButton.h"
#include "support/AplicacaoWidgets.h"

#include <QAction>
#include <QEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ComponentesTest : public ::testing::Test
{
protected:
    // Runs once, before any test of the suite, because no widget can be constructed until an
    // application object exists.
    static void SetUpTestSuite() { garantirAplicacao(); }
};

// Collects the captions of a menu's actions in menu order, so that a whole menu compares as one
// QStringList.
QStringList textos(const QMenu* menu)
{
    QStringList lista;
    for (const QAction* entrada : menu->actions())
        lista << entrada->text();
    return lista;
}

TEST_F(ComponentesTest, ButtonPopupAcrescentaAsEscolhasDeImpressaoUmaVezCada)
{
    TKSButtonPopup botao;
    botao.SetItensPopup({QStringLiteral("laser")});
    botao.SetBotaoImpressao(true);
    // SetBotaoImpressao(true) makes the build append the print choice "Matricial" after the given
    // items.
    botao.MontarMenu();
    EXPECT_EQ(textos(botao.Menu()), QStringList({"laser", "Matricial"}));
    // After the first build the item list itself holds "Matricial", as the next check shows, so a
    // second build must not append it again.
    botao.MontarMenu();   // rebuilt at every click, never doubled
    EXPECT_EQ(textos(botao.Menu()), QStringList({"laser", "Matricial"}));
    EXPECT_EQ(botao.ItensPopup(), QStringList({"laser", "Matricial"}));

    // A button with no items and no print choice builds a menu with no actions.
    TKSButtonPopup vazio;
    vazio.MontarMenu();
    EXPECT_TRUE(vazio.Menu()->actions().isEmpty());
}

TEST_F(ComponentesTest, ButtonPopupEscolhaSoContaComOEventoAtribuido)
{
    TKSButtonPopup botao;
    botao.SetItensPopup({QStringLiteral("Etiqueta"), QStringLiteral("Documento")});
    botao.MontarMenu();
    // No OnClickPopup is assigned yet, so choosing the second entry leaves the selected item
    // empty.
    botao.Menu()->actions().at(1)->trigger();
    EXPECT_TRUE(botao.MenuItemSelecionado().isEmpty());

    TKSButtonPopup* origem = nullptr;
    QAction* entrada = nullptr;
    int posicao = -1;
    QString legenda;
    // Captures by reference so the checks below can see what the event received.
    botao.OnClickPopup = [&](TKSButtonPopup* b, QAction* a, int p, const QString& l) {
        origem = b;
        entrada = a;
        posicao = p;
        legenda = l;
        EXPECT_EQ(b->MenuItemSelecionado(), l);   // set before the event is raised
    };
    botao.Menu()->actions().at(1)->trigger();
    EXPECT_EQ(origem, &botao);
    EXPECT_EQ(entrada, botao.Menu()->actions().at(1));
    // The position is the entry's index in the menu, so the second entry reports 1.
    EXPECT_EQ(posicao, 1);
    EXPECT_EQ(legenda, QStringLiteral("Documento"));
    EXPECT_EQ(botao.MenuItemSelecionado(), QStringLiteral("Documento"));
}

TEST_F(ComponentesTest, ButtonPopupAbreOMenuDepoisDoClique)
{
    TKSButtonPopup botao(QStringLiteral("Imprimir"));
    botao.SetItensPopup({QStringLiteral("A")});
    botao.show();
    // Starts as true so that the check fails if the clicked slot never runs.
    bool menuNoClique = true;
    QObject::connect(&botao, &QAbstractButton::clicked, [&] { menuNoClique = botao.Menu()->isVisible(); });
    QTest::mouseClick(&botao, Qt::LeftButton);
    EXPECT_FALSE(menuNoClique);
    // The menu is not shown during the click itself, so pending events must be processed before it
    // becomes visible.
    QCoreApplication::processEvents();
    EXPECT_TRUE(botao.Menu()->isVisible());
    EXPECT_EQ(textos(botao.Menu()), QStringList({"A"}));
    // Hides the popup so that it does not stay open after the test's button is destroyed.
    botao.Menu()->hide();
}

TEST_F(ComponentesTest, SpeedButtonDesenhaOIconeSemCinza)
{
    TKSSpeedButton botao;
    botao.setText(QStringLiteral("Anexo"));
    botao.resize(90, 26);
    QImage icone(16, 16, QImage::Format_ARGB32);
    icone.fill(QColor(10, 160, 40));
    botao.SetIcon(icone);
    // A disabled button would normally grey its icon, and the check below proves this one keeps
    // the original colour.
    botao.setEnabled(false);
    const QImage tela = botao.grab().toImage();
    // Samples the middle of the 16×16 icon, offset 8,8 from where Posicoes() says the image is
    // drawn, and expects the exact fill colour.
    EXPECT_EQ(tela.pixelColor(botao.Posicoes().imagem + QPoint(8, 8)), QColor(10, 160, 40));
}

TEST_F(ComponentesTest, ImageAvisaEntradaESaidaDoMouse)
{
    TKSImage imagem;
    QStringList eventos;
    imagem.OnMouseEnter = [&] { eventos << QStringLiteral("entrou"); };
    imagem.OnMouseLeave = [&] { eventos << QStringLiteral("saiu"); };
    // Local, scene and global positions are all 1,1, and the event is sent directly, so no real
    // mouse is needed.
    QEnterEvent entrada(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&imagem, &entrada);
    QEvent saida(QEvent::Leave);
    QApplication::sendEvent(&imagem, &saida);
    EXPECT_EQ(eventos, QStringList({"entrou", "saiu"}));
}

TEST_F(ComponentesTest, BackgroundPanelCobreAJanelaComCopiaEscurecida)
{
    QWidget janela;
    janela.resize(120, 80);
    QPalette paleta;
    paleta.setColor(QPalette::Window, QColor(200, 100, 50));
    janela.setPalette(paleta);
    janela.setAutoFillBackground(true);
    janela.show();
    TKSBackgroundPanel painel(&janela);
    // With these arguments each channel of the window colour is halved: 200,100,50 becomes
    // 100,50,25 in the captured image.
    painel.Capturar(-50, 0);
    EXPECT_EQ(painel.parentWidget(), &janela);
    EXPECT_EQ(painel.geometry(), janela.rect());
    EXPECT_EQ(painel.Imagem().pixelColor(10, 10), QColor(100, 50, 25));
    janela.resize(200, 150);
    // The panel tracks the window's new size without a second Capturar call.
    EXPECT_EQ(painel.geometry(), QRect(0, 0, 200, 150));   // follows the window's size
}

TEST_F(ComponentesTest, CampoDataVazioInvalidoOuData)
{
    CampoData campo;
    EXPECT_TRUE(campo.Vazio());
    EXPECT_FALSE(campo.Data().isValid());
    // Eight digits fill the mask, since SetData later shows the form dd/MM/yyyy. The text is then
    // 31/02/2024: not empty, but not a real date.
    QTest::keyClicks(&campo, QStringLiteral("31022024"));
    EXPECT_FALSE(campo.Vazio());
    EXPECT_FALSE(campo.Data().isValid());   // no 31 February
    campo.SetData(QDate(2024, 5, 10));
    EXPECT_EQ(campo.text(), QStringLiteral("10/05/2024"));
    EXPECT_EQ(campo.Data(), QDate(2024, 5, 10));
    // A null QDate empties the field again.
    campo.SetData(QDate());
    EXPECT_TRUE(campo.Vazio());
    // Selecting everything first makes the typed digits replace the text rather than append to it.
    campo.selectAll();
    QTest::keyClicks(&campo, QStringLiteral("0105"));   // an unfinished date
    EXPECT_FALSE(campo.Vazio());
    EXPECT_FALSE(campo.Data().isValid());
}

} // namespace
