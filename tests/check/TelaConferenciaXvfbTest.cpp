// The check screen as the main window shows it, on a real X server (Xvfb): what is drawn (pictures taken with
// ImageMagick) and what real keys typed by xdotool do.
#include "ConferenciaFixture.h"
#include "check/widgets/BannerAjustado.h"
#include "check/widgets/FConferencia.h"
#include "framework/DGlobal.h"
#include "check/widgets/JanelaPedidoConf.h"
#include "framework/widgets/FormJanelaMinimizada.h"
#include "framework/widgets/JanelaMdiChild.h"
#include "framework/widgets/KSButton.h"
#include "framework/widgets/KSPanelForm.h"
#include "platform/ui/WidgetMessageBoxes.h"
#include "support/SuiteXvfb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>

namespace {

class TelaConferenciaXvfbTest : public SuiteXvfb<ConferenciaFixture>
{
protected:
    // The screen maximized in the frame of a main window that takes the whole display, as the station starts.
    void SetUp() override
    {
        SuiteXvfb::SetUp();
        if (HasFatalFailure())
            return;
        modulo = std::make_unique<TDmGlobal>();
        abrirTela();
        principal = std::make_unique<QMainWindow>();
        area = new QMdiArea;
        principal->setCentralWidget(area);
        principal->setGeometry(0, 0, 1280, 800);
        principal->show();
        frm = new TfrmConferencia(*tela, QStringLiteral("Varnek.exe"));
        frm->MostrarComoFilha(area)->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
        QApplication::setActiveWindow(principal.get());
        frm->edtRastNfe()->setFocus();
    }

    void TearDown() override
    {
        principal.reset();
        modulo.reset();
    }

    // Runs xdotool on the test's display while the screen keeps answering (a window it opens runs its own loop).
    static bool xdotool(const QStringList& argumentos)
    {
        QProcess processo;
        processo.start(QStringLiteral("xdotool"), argumentos);
        QElapsedTimer relogio;
        relogio.start();
        while (!processo.waitForFinished(10) && processo.state() != QProcess::NotRunning) {
            QCoreApplication::processEvents();
            if (relogio.elapsed() > 30000) {
                processo.kill();
                processo.waitForFinished();
                return false;
            }
        }
        return processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    }

    // A scan typed by xdotool into whatever has the keyboard, at scanner speed; a newline is the scanner's Enter.
    static bool bipar(const QString& texto) { return xdotool({"type", "--delay", "5", texto + '\n'}); }

    static bool clicar(QWidget* alvo)
    {
        const QPoint centro = alvo->mapToGlobal(alvo->rect().center());
        return xdotool({"mousemove", "--sync", QString::number(centro.x()), QString::number(centro.y()), "click", "1"});
    }

    bool focarPrincipal() { return xdotool({"windowfocus", "--sync", QString::number(principal->winId())}); }

    void ler(QLineEdit* campo, const QString& codigo)
    {
        QTest::keyClicks(campo, codigo);
        QTest::keyClick(campo, Qt::Key_Return);
    }

    // The whole display as drawn now, kept in the build folder under `nome`.
    QImage capturar(const QString& nome)
    {
        QTest::qWait(200);
        const QString arquivo = qEnvironmentVariable("VARNEK_BUILD_DIR", QDir::currentPath()) + '/' + nome;
        QFile::remove(arquivo);
        EXPECT_TRUE(rodarPrograma(QStringLiteral("import"), {"-display", xvfb->display(), "-window", "root", arquivo}));
        return QImage(arquivo).convertToFormat(QImage::Format_RGB32);
    }

    // The banner's place on the display.
    QRect areaBanner() const
    {
        QLabel* banner = frm->lblErro();
        return QRect(banner->mapToGlobal(QPoint(0, 0)), banner->size());
    }

    std::unique_ptr<TDmGlobal> modulo;
    std::unique_ptr<QMainWindow> principal;
    QMdiArea* area = nullptr;
    TfrmConferencia* frm = nullptr;
};

int pixelsDaCor(const QImage& imagem, const QRect& area, QRgb cor)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += imagem.pixel(x, y) == cor;
    return n;
}

// The banner's background at its left and right ends and around its centred text, in the colour of the outcome, and
// its text drawn in white over it; cleared, it takes the window face again.
TEST_F(TelaConferenciaXvfbTest, BannerVerdeNoSucessoVermelhoNaRecusaEFaceDaJanelaLimpo)
{
    struct Caso
    {
        const char* imagem;
        const char* caixa;
        QRgb fundo;
    };
    const Caso casos[] = {
        {"banner-sucesso.png", "100001", qRgb(0, 128, 0)},
        {"banner-recusa.png", "100005", qRgb(255, 0, 0)},   // a size the order lacks
    };
    ler(frm->edtRastNfe(), QStringLiteral("BR123456789BR"));
    for (const Caso& caso : casos) {
        ler(frm->edtCxUnit(), QString::fromLatin1(caso.caixa));
        const QImage imagem = capturar(QString::fromLatin1(caso.imagem));
        ASSERT_FALSE(imagem.isNull()) << caso.imagem;
        const QRect banner = areaBanner();
        ASSERT_GT(banner.width(), 500) << "a faixa preenche o espaço à esquerda dos botões";
        for (const QPoint& p : {QPoint(banner.left() + 4, banner.center().y()), QPoint(banner.right() - 4, banner.center().y()),
                                QPoint(banner.center().x(), banner.top() + 3)})
            EXPECT_EQ(QColor(imagem.pixel(p)), QColor(caso.fundo)) << caso.imagem << " em " << p.x() << ',' << p.y();
        EXPECT_GT(pixelsDaCor(imagem, banner, qRgb(255, 255, 255)), 300) << caso.imagem << ": texto branco";
        EXPECT_GT(pixelsDaCor(imagem, banner, caso.fundo), banner.width() * banner.height() / 2) << caso.imagem;
    }

    // F2 says what it gave up on the window face, in the window's text colour: a note, not an outcome.
    QTest::keyClick(frm->edtCxUnit(), Qt::Key_F2);
    const QImage nota = capturar(QStringLiteral("banner-desistencia.png"));
    const QRect banner = areaBanner();
    const QRgb face = frm->palette().color(QPalette::Button).rgb();
    for (const QPoint& p : {QPoint(banner.left() + 4, banner.center().y()), QPoint(banner.right() - 4, banner.center().y())})
        EXPECT_EQ(QColor(nota.pixel(p)), QColor(face)) << p.x() << ',' << p.y();
    EXPECT_GT(pixelsDaCor(nota, banner, frm->palette().color(QPalette::WindowText).rgb()), 300) << "texto da nota";
    EXPECT_EQ(pixelsDaCor(nota, banner, qRgb(255, 255, 255)), 0);
    EXPECT_GT(pixelsDaCor(nota, banner, face), banner.width() * banner.height() / 2);

    // F2 with nothing on the screen clears the banner to the window face.
    QTest::keyClick(frm->edtRastNfe(), Qt::Key_F2);
    const QImage limpo = capturar(QStringLiteral("banner-limpo.png"));
    EXPECT_EQ(pixelsDaCor(limpo, banner, face), banner.width() * banner.height());
}

// After F2 the tracking field keeps the last scan, selected; whatever takes the focus away and gives it back, the next
// scan replaces that text and is looked up as scanned (not appended: "BR123456789BRBR000000003BR").
TEST_F(TelaConferenciaXvfbTest, ProximaLeituraSubstituiAAnteriorDepoisDeCadaVolta)
{
    WidgetMessageBoxes caixasReais;
    struct Caso
    {
        const char* nome;
        std::function<void()> acao;
    };
    const Caso casos[] = {
        {"nada", [] {}},
        {"janela de pedidos conferidos",
         [&] {
             JanelaPedidoConf* janela = frm->findChild<JanelaPedidoConf*>();
             QTimer::singleShot(0, [&, janela] {
                 EXPECT_TRUE(QTest::qWaitForWindowExposed(janela->pfPedidoConf()->Form()));
                 EXPECT_TRUE(clicar(janela->btFecharPedConf()));
             });
             janela->btConsultaPedConfClick();   // returns when the window is closed
         }},
        {"caixa de erro",
         [&] {
             MessageBoxes::install(&caixasReais);
             QProcess fechar;   // answers the box once it shows, with a real key
             fechar.start(QStringLiteral("xdotool"), {"search", "--sync", "--onlyvisible", "--name", "^Erro$",
                                                      "windowfocus", "--sync", "key", "Return"});
             MessageBoxes::current().erro(QStringLiteral("Uma falha qualquer"));
             MessageBoxes::install(&caixas);
             // The box returned: its key came. xdotool itself ends then, or soon after.
             EXPECT_TRUE(fechar.state() == QProcess::NotRunning || fechar.waitForFinished(30000));
         }},
        {"menu da barra de título",
         [&] {
             frm->cpbLogSisClick();
             EXPECT_TRUE(QTest::qWaitForWindowExposed(frm->pmMenu()));
             EXPECT_TRUE(xdotool({"key", "Escape"}));
             EXPECT_TRUE(QTest::qWaitFor([&] { return !frm->pmMenu()->isVisible(); }, 10000));
         }},
        {"minimizada e restaurada pela miniatura",
         [&] {
             frm->Moldura()->showMinimized();
             TfrmFormJanelaMinimizada* miniatura = nullptr;
             EXPECT_TRUE(QTest::qWaitFor([&] {
                 miniatura = area->findChild<TfrmFormJanelaMinimizada*>();
                 return miniatura && miniatura->isVisible();
             }, 10000));
             QTest::qWait(100);
             EXPECT_TRUE(clicar(miniatura->AreaClique()));
             EXPECT_TRUE(QTest::qWaitFor([&] { return frm->Moldura()->isVisible(); }, 10000));
         }},
        {"outra janela do programa",
         [&] {
             QWidget outra;
             outra.setGeometry(300, 300, 300, 200);
             outra.show();
             EXPECT_TRUE(QTest::qWaitForWindowExposed(&outra));
             EXPECT_TRUE(xdotool({"windowfocus", "--sync", QString::number(outra.winId())}));
             EXPECT_TRUE(QTest::qWaitFor([&] { return outra.isActiveWindow(); }, 10000));
             outra.close();
         }},
    };
    ASSERT_TRUE(focarPrincipal());
    for (const Caso& caso : casos) {
        ASSERT_TRUE(bipar(QStringLiteral("BR123456789BR"))) << caso.nome;
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm->edtCxUnit()->hasFocus(); }, 10000)) << caso.nome;
        ASSERT_TRUE(xdotool({"key", "F2"})) << caso.nome;   // from the unit-box field
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm->edtRastNfe()->isEnabled(); }, 10000)) << caso.nome;
        caso.acao();
        // The keyboard back to the main window, as a window manager gives it back (this X server has none).
        ASSERT_TRUE(focarPrincipal()) << caso.nome;
        ASSERT_TRUE(bipar(QStringLiteral("BR000000003BR"))) << caso.nome;
        const QString esperado = QStringLiteral("Pedido 000103 ainda não foi faturado");
        EXPECT_TRUE(QTest::qWaitFor([&] { return frm->lblErro()->text() == esperado; }, 10000))
            << caso.nome << ": " << frm->lblErro()->text().toStdString();
        // Back to a known state for the next case: F2 with an empty field clears the banner.
        ASSERT_TRUE(xdotool({"key", "F2"})) << caso.nome;
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm->lblErro()->text().isEmpty(); }, 10000)) << caso.nome;
    }
}

// The tile of the minimized screen shows its caption in white on the coloured band, not under a white box.
TEST_F(TelaConferenciaXvfbTest, MiniaturaMostraALegendaNaFaixa)
{
    frm->Moldura()->showMinimized();
    TfrmFormJanelaMinimizada* miniatura = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        miniatura = area->findChild<TfrmFormJanelaMinimizada*>();
        return miniatura && miniatura->isVisible();
    }, 10000));
    const QImage imagem = capturar(QStringLiteral("miniatura.png"));
    ASSERT_FALSE(imagem.isNull());
    QLabel* legenda = miniatura->lblCaption();
    const QRect faixa(legenda->mapToGlobal(QPoint(0, 0)), legenda->size());
    EXPECT_EQ(QColor(imagem.pixel(faixa.left() + 1, faixa.top() + 1)), miniatura->CorFaixa());
    EXPECT_GT(pixelsDaCor(imagem, faixa, qRgb(255, 255, 255)), 20) << "a legenda em branco sobre a faixa";
    EXPECT_GT(pixelsDaCor(imagem, faixa, miniatura->CorFaixa().rgb()), faixa.width() * faixa.height() / 3);
    // The whole caption drawn, left of the tile's small window picture.
    EXPECT_LE(QFontMetrics(legenda->font()).horizontalAdvance(legenda->text()), legenda->width());
    EXPECT_LT(legenda->geometry().right(), 1 + 263);
}

// A scan typed while the screen is a tile is not lost: the screen comes back and looks it up.
TEST_F(TelaConferenciaXvfbTest, LeituraComATelaMinimizadaTrazATelaDeVolta)
{
    ASSERT_TRUE(focarPrincipal());
    frm->Moldura()->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frm->Moldura()->isVisible(); }, 10000));
    ASSERT_TRUE(bipar(QStringLiteral("BR000000003BR")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frm->lblErro()->text().isEmpty(); }, 10000));
    EXPECT_TRUE(frm->Moldura()->isVisible());
    EXPECT_EQ(frm->lblErro()->text(), QStringLiteral("Pedido 000103 ainda não foi faturado"));
}

} // namespace
