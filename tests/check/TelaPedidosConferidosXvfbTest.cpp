// The check screen with the checked-orders window open over it, on a real X server (Xvfb): the picture is taken
// from the screen with ImageMagick and kept in the build folder (screenshots/), and the buttons' pictures and the
// window's grid are looked for in it.
#include "ConferenciaFixture.h"
#include "check/widgets/FConferencia.h"
#include "check/widgets/JanelaPedidoConf.h"
#include "framework/DGlobal.h"
#include "framework/widgets/JanelaMdiChild.h"
#include "framework/widgets/KSButton.h"
#include "framework/widgets/KSPanelForm.h"
#include "support/SuiteXvfb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using TelaPedidosConferidosXvfbTest = SuiteXvfb<ConferenciaFixture>;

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

// A picture's file in screenshots/ of the build folder, made anew by the test.
QString arquivoDeImagem(const QString& nome)
{
    const QString pasta = qEnvironmentVariable("VARNEK_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(pasta);
    const QString arquivo = pasta + u'/' + nome;
    QFile::remove(arquivo);
    return arquivo;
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
    const QString arquivo = arquivoDeImagem(QStringLiteral("conferencia-pedidos-conferidos.png"));

    QList<TKSButton*> botoes = frm.findChildren<TKSButton*>();
    ASSERT_EQ(botoes.size(), 9);   // five on the screen (two for the pending prints), four in the window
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
            if (b->isEnabled())   // the pending prints' buttons wait for a pending print
                areas.insert(b, QRect(b->mapToGlobal(b->Posicoes().imagem), b->TamanhoImagem()));
        EXPECT_TRUE(rodarPrograma(QStringLiteral("import"), {"-display", xvfb->display(), "-window", "root", arquivo}));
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

// The window as a person meets it, keys from the X server (xdotool): a tracking code typed with its letters finds its
// order, Ctrl+A selects the field to type over it, a code of nobody's says so, Escape closes.
TEST_F(TelaPedidosConferidosXvfbTest, RastreioDigitadoNoTecladoEEscFecha)
{
    ConferenciaFixture::executar(
        QStringLiteral("update PEDVENDA set DTCONFITENS_PV = '2026-12-12 09:15:00' where NUM_PV = '000101'"));
    abrirTela();
    TfrmConferencia frm(*tela);
    frm.setGeometry(0, 0, 1280, 800);
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    JanelaPedidoConf* janela = frm.findChild<JanelaPedidoConf*>();
    ASSERT_NE(janela, nullptr);
    const QString arquivo = arquivoDeImagem(QStringLiteral("pedidos-conferidos-rastreio.png"));

    QStringList achados, depoisDeNada;
    QString aviso, selecionado;
    bool fechouComEsc = false;
    const auto teclas = [&](const QStringList& argumentos) {
        EXPECT_TRUE(rodarPrograma(QStringLiteral("xdotool"), argumentos)) << argumentos.join(' ').toStdString();
        QTest::qWait(200);
    };
    const auto pedidos = [&] {
        QStringList lista;
        for (int r = 0; r < janela->dbgPedConf()->model()->rowCount(); ++r)
            lista << janela->dbgPedConf()->model()->index(r, 1).data().toString();
        return lista;
    };
    QTimer::singleShot(0, [&] {
        QWidget* form = janela->pfPedidoConf()->Form();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        const QPoint campo = janela->edChaveNFe()->mapToGlobal(janela->edChaveNFe()->rect().center());
        teclas({"mousemove", QString::number(campo.x()), QString::number(campo.y()), "click", "1"});
        teclas({"type", "--delay", "5", "br123456789br"});
        teclas({"key", "Return"});
        achados = pedidos();
        teclas({"key", "ctrl+a"});
        selecionado = janela->edChaveNFe()->selectedText();
        teclas({"type", "--delay", "5", "XX999BR"});
        teclas({"key", "Return"});
        depoisDeNada = pedidos();
        aviso = janela->lblFigurasTurno()->text();
        EXPECT_TRUE(rodarPrograma(QStringLiteral("import"), {"-display", xvfb->display(), "-window", "root", arquivo}));
        teclas({"key", "Escape"});
        fechouComEsc = !form->isVisible();
        if (!fechouComEsc)
            form->close();
    });
    TKSButton* consultar = nullptr;
    for (TKSButton* b : frm.findChildren<TKSButton*>())
        if (b->text() == QStringLiteral("Consultar Pedidos Conferidos"))
            consultar = b;
    ASSERT_NE(consultar, nullptr);
    QTest::mouseClick(consultar, Qt::LeftButton);   // returns when the window is closed

    EXPECT_EQ(achados, QStringList({"000101"}));
    EXPECT_EQ(selecionado, QStringLiteral("br123456789br"));
    EXPECT_EQ(depoisDeNada, QStringList());
    EXPECT_EQ(aviso, QStringLiteral("Nenhum pedido conferido encontrado com esses filtros."));
    EXPECT_TRUE(fechouComEsc);
    EXPECT_TRUE(caixas.erros.isEmpty()) << caixas.erros.join('\n').toStdString();
}

// The check screen as the main window shows it: maximized in the frame, with the menu button on the title bar.
TEST_F(TelaPedidosConferidosXvfbTest, TelaDeConferenciaComOBotaoNaBarraDeTitulo)
{
    TDmGlobal modulo;
    abrirTela();
    QMainWindow principal;
    auto* area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.setGeometry(0, 0, 1280, 800);
    principal.show();
    auto* frm = new TfrmConferencia(*tela, QStringLiteral("Varnek.exe"));
    frm->MostrarComoFilha(area)->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    QTest::qWait(300);

    const QString arquivo = arquivoDeImagem(QStringLiteral("conferencia-barra-de-titulo.png"));
    ASSERT_TRUE(rodarPrograma(QStringLiteral("import"), {"-display", xvfb->display(), "-window", "root", arquivo}));
    const QImage imagem = QImage(arquivo).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(imagem.isNull()) << arquivo.toStdString();

    QToolButton* botao = frm->cpbLogSis();
    const QRect areaBotao(botao->mapToGlobal(QPoint(0, 0)), botao->size());
    EXPECT_LT(areaBotao.bottom(), frm->mapToGlobal(QPoint(0, 0)).y());   // above the screen: on its title bar
    EXPECT_GE(pixelsDestacados(imagem, areaBotao), 20);                  // its picture is drawn
    EXPECT_EQ(frm->CaminhoTela, QStringLiteral("Varnek.exe"));
    EXPECT_TRUE(frm->edtRastNfe()->hasFocus());
}

} // namespace
