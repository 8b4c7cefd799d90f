/*
 * Tests WidgetMessageBoxes by opening each kind of modal box and answering it from a timer.
 * responde starts a 10 ms timer and then calls the showing code, which blocks in the box's own
 * event loop. The timer fires inside that loop, finds the QMessageBox as the active modal widget,
 * records how it looks in a CaixaVista and clicks the chosen button, so the showing call returns.
 * One QApplication serves the whole suite, and the last test asks its question from work started
 * with executarEmSegundoPlano.
 */
#include "platform/ui/WidgetMessageBoxes.h"

#include "platform/ui/EmSegundoPlano.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the timer saw in the box; the NoIcon and NoButton defaults remain when no box was caught.
struct CaixaVista {
    QString titulo;
    QString texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QMessageBox::StandardButtons botoes;
    QMessageBox::StandardButton padrao = QMessageBox::NoButton;
};

class WidgetMessageBoxesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static locals, so the QApplication is built once for every test in the suite, and argc
        // and argv outlive it as QApplication requires.
        static int argc = 1;
        static char nome[] = "WidgetMessageBoxesTest";
        static char* argv[] = {nome, nullptr};
        static QApplication app(argc, argv);
    }

    // Runs `mostra` while a timer waits for the modal box, notes how it looks and presses `botao` in it.
    CaixaVista responde(QMessageBox::StandardButton botao, const std::function<void()>& mostra)
    {
        CaixaVista vista;
        bool vista_ok = false;
        QTimer timer;
        timer.setInterval(10);
        // Each tick before the box appears finds no modal QMessageBox and returns, so the timer
        // keeps polling until the box is up.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa)
                return;
            // Stopped before the click, so only the first box opened during one responde call is
            // recorded and answered.
            timer.stop();
            vista = {caixa->windowTitle(), caixa->text(), caixa->icon(), caixa->standardButtons(),
                     caixa->standardButton(caixa->defaultButton())};
            vista_ok = true;
            caixa->button(botao)->click();
        });
        timer.start();
        mostra();
        // Fails the test when the showing code returned without a box ever being caught; the
        // returned view then holds only defaults.
        EXPECT_TRUE(vista_ok);
        return vista;
    }

    WidgetMessageBoxes caixas;
};

TEST_F(WidgetMessageBoxesTest, AvisosTemTituloIconeEOk)
{
    struct Caso {
        // Pointer to member, so the one loop below calls alerta, erro and informacao in turn.
        void (WidgetMessageBoxes::*mostra)(const QString&);
        const char* titulo;
        QMessageBox::Icon icone;
    };
    const Caso casos[] = {
        {&WidgetMessageBoxes::alerta, "Alerta", QMessageBox::Warning},
        {&WidgetMessageBoxes::erro, "Erro", QMessageBox::Critical},
        {&WidgetMessageBoxes::informacao, "Informação", QMessageBox::Information},
    };
    for (const Caso& caso : casos) {
        const CaixaVista vista = responde(QMessageBox::Ok, [&] { (caixas.*caso.mostra)(QStringLiteral("mensagem")); });
        // fromUtf8 because the expected title may hold non-ASCII characters, such as the ç and ã
        // in the third case.
        EXPECT_EQ(vista.titulo, QString::fromUtf8(caso.titulo));
        EXPECT_EQ(vista.texto, QStringLiteral("mensagem"));
        EXPECT_EQ(vista.icone, caso.icone);
        EXPECT_EQ(vista.botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

TEST_F(WidgetMessageBoxesTest, ErroComOutroTitulo)
{
    const CaixaVista vista = responde(QMessageBox::Ok, [&] {
        caixas.erroComTitulo(QStringLiteral("Falha ao conectar."), QStringLiteral("recusado"));
    });
    EXPECT_EQ(vista.titulo, QStringLiteral("Falha ao conectar."));
    EXPECT_EQ(vista.texto, QStringLiteral("recusado"));
    EXPECT_EQ(vista.icone, QMessageBox::Critical);
    EXPECT_EQ(vista.botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST_F(WidgetMessageBoxesTest, ConfirmacaoSimOuNao)
{
    bool resposta = false;
    CaixaVista vista = responde(QMessageBox::Yes, [&] { resposta = caixas.confirmacao(QStringLiteral("Continua?")); });
    EXPECT_TRUE(resposta);
    EXPECT_EQ(vista.titulo, QString::fromUtf8("Confirmação"));
    EXPECT_EQ(vista.icone, QMessageBox::Question);
    EXPECT_EQ(vista.botoes, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(vista.padrao, QMessageBox::Yes);

    // Passing PadraoNao must move the default to No, unlike the first call where Yes is the
    // default.
    vista = responde(QMessageBox::No, [&] {
        resposta = caixas.confirmacao(QString::fromUtf8("Confirma a Exclusão do Arquivo selecionado?"), MessageBoxes::PadraoNao);
    });
    EXPECT_FALSE(resposta);
    EXPECT_EQ(vista.padrao, QMessageBox::No);
}

// Work beside the event loop asks too: the box opens on the window's thread and the work gets the answer.
TEST_F(WidgetMessageBoxesTest, PerguntaDeUmTrabalhoEmSegundoPlano)
{
    bool resposta = false;
    bool noTrabalho = false;
    // The box is answered by the main thread's timer while the work waits for it; the checks after
    // this call hold only if executarEmSegundoPlano returns after the work ends and still lets the
    // main thread's events run meanwhile.
    const CaixaVista vista = responde(QMessageBox::Yes, [&] {
        executarEmSegundoPlano([&] {
            // Records whether the lambda really ran off the application's thread, so the test
            // cannot pass by running the work inline.
            noTrabalho = QThread::currentThread() != qApp->thread();
            resposta = caixas.confirmacao(QStringLiteral("Continua?"));
        });
    });
    EXPECT_TRUE(noTrabalho);
    EXPECT_TRUE(resposta);
    EXPECT_EQ(vista.texto, QStringLiteral("Continua?"));
}

} // namespace
