// The check screen with the checked-orders window open over it, on a real X server (Xvfb): the picture is taken
// from the screen with ImageMagick and kept in the build folder (screenshots/), and the buttons' pictures and the
// window's grid are looked for in it.
#include "ConferenciaFixture.h"
#include "check/widgets/FConferencia.h"
#include "check/widgets/JanelaPedidoConf.h"
#include "framework/DGlobal.h"
#include "framework/widgets/KSButton.h"
#include "framework/widgets/KSPanelForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/prctl.h>

namespace {

bool rodarPrograma(const QString& programa, const QStringList& argumentos, QByteArray* saida = nullptr)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(30000))
        return false;
    if (saida)
        *saida = processo.readAllStandardOutput();
    return processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}

class TelaPedidosConferidosXvfbTest : public ConferenciaFixture
{
protected:
    // A private X server on a display it chooses itself (it writes the number once it accepts clients), and the
    // application on it. The server goes with this process, also when a test aborts.
    static void SetUpTestSuite()
    {
        xvfb = new QProcess;
        xvfb->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        xvfb->start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
        QByteArray numero;
        while (!numero.endsWith('\n') && xvfb->waitForReadyRead(15000))
            numero += xvfb->readAllStandardOutput();
        if (numero.trimmed().isEmpty())
            return;
        display = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());
        pronto = rodarPrograma(QStringLiteral("xdpyinfo"), {"-display", display});
        if (!pronto)
            return;
        qputenv("DISPLAY", display.toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char nome[] = "test_check_tela_pedidos_conferidos_xvfb";
        static char* argv[] = {nome, nullptr};
        aplicacao = new QApplication(argc, argv);
    }

    static void TearDownTestSuite()
    {
        delete aplicacao;   // before its X server goes
        aplicacao = nullptr;
        if (xvfb) {
            xvfb->terminate();
            xvfb->waitForFinished(5000);
            delete xvfb;
            xvfb = nullptr;
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(pronto) << "Xvfb não respondeu";
        ConferenciaFixture::SetUp();
    }

    static QString display;
    static bool pronto;
    static QProcess* xvfb;
    static QApplication* aplicacao;
};

QString TelaPedidosConferidosXvfbTest::display;
bool TelaPedidosConferidosXvfbTest::pronto = false;
QProcess* TelaPedidosConferidosXvfbTest::xvfb = nullptr;
QApplication* TelaPedidosConferidosXvfbTest::aplicacao = nullptr;

// Pixels of the area that stand out from its most common colour (the button face around the picture).
int pixelsDestacados(const QImage& imagem, const QRect& area)
{
    QHash<QRgb, int> contagem;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++contagem[imagem.pixel(x, y)];
    QRgb fundo = 0;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > contagem.value(fundo))
            fundo = it.key();
    int destacados = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = imagem.pixel(x, y);
            if (std::abs(qRed(p) - qRed(fundo)) + std::abs(qGreen(p) - qGreen(fundo)) + std::abs(qBlue(p) - qBlue(fundo)) > 60)
                ++destacados;
        }
    return destacados;
}

TEST_F(TelaPedidosConferidosXvfbTest, JanelaDePedidosConferidosSobreATelaDeConferencia)
{
    ConferenciaFixture::executar(
        QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-11 16:02:45' where NUM_PV = '000103'"));
    ConferenciaFixture::executar(
        QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 09:15:00' where NUM_PV = '000104'"));
    TDmGlobal modulo;   // the shared pictures
    abrirTela();
    TfrmConferencia frm(*tela);
    frm.setGeometry(0, 0, 1280, 800);   // the whole screen, as maximized in the main window
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    QTest::keyClicks(frm.edtRastNfe(), QStringLiteral("BR123456789BR"));
    QTest::keyClick(frm.edtRastNfe(), Qt::Key_Return);

    JanelaPedidoConf* janela = frm.findChild<JanelaPedidoConf*>();
    ASSERT_NE(janela, nullptr);
    const QString pasta = qEnvironmentVariable("VARNEK_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QStringLiteral("/conferencia-pedidos-conferidos.png");
    QFile::remove(arquivo);

    QList<TKSButton*> botoes = frm.findChildren<TKSButton*>();
    ASSERT_EQ(botoes.size(), 7);   // three on the screen, four in the window
    TKSButton* consultar = nullptr;
    for (TKSButton* b : botoes)
        if (b->text() == QStringLiteral("Consultar Pedidos Conferidos"))
            consultar = b;
    ASSERT_NE(consultar, nullptr);
    QHash<TKSButton*, QRect> areas;   // each button's picture area on the screen
    bool janelaVisivel = false;
    QTimer::singleShot(0, [&] {
        QWidget* form = janela->pfPedidoConf()->Form();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        QTest::mouseClick(janela->btPesquisaPedConf(), Qt::LeftButton);
        QTest::qWait(300);
        QByteArray id;
        janelaVisivel = rodarPrograma(QStringLiteral("xdotool"),
                                 {"search", "--sync", "--onlyvisible", "--name", "Consulta Pedidos Conferidos"}, &id)
                        && !id.trimmed().isEmpty();
        for (TKSButton* b : botoes)
            areas.insert(b, QRect(b->mapToGlobal(b->Posicoes().imagem), b->TamanhoImagem()));
        EXPECT_TRUE(rodarPrograma(QStringLiteral("import"), {"-display", display, "-window", "root", arquivo}));
        QTest::mouseClick(janela->btFecharPedConf(), Qt::LeftButton);
    });
    QTest::mouseClick(consultar, Qt::LeftButton);   // returns when the window is closed

    EXPECT_TRUE(janelaVisivel);
    const QImage tela = QImage(arquivo).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(tela.isNull()) << arquivo.toStdString();
    EXPECT_EQ(tela.size(), QSize(1280, 800));
    for (auto it = areas.cbegin(); it != areas.cend(); ++it)
        EXPECT_GE(pixelsDestacados(tela, it.value()), 25) << it.key()->text().toStdString();

    // The window's grid lists the checked orders on alternate rows of its own colour.
    const QRect form = janela->pfPedidoConf()->Form()->frameGeometry();
    int alternadas = 0;
    for (int y = form.top(); y <= form.bottom(); ++y)
        for (int x = form.left(); x <= form.right(); ++x)
            if (tela.pixel(x, y) == qRgb(219, 249, 248))
                ++alternadas;
    EXPECT_GT(alternadas, 1000);
}

} // namespace
