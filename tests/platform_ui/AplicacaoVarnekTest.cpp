// The program's application: Qt's own texts in Portuguese, and an exception thrown by an event handler told in the
// error box while the window goes on (once for a paint or a timer), or ending the event loop when it ends the process.
#include "platform/ui/AplicacaoVarnek.h"
#include "platform/ui/EncerrarProcesso.h"
#include "platform/ui/MessageBoxes.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

AplicacaoVarnek& aplicacao()
{
    static int argc = 1;
    static char nome[] = "AplicacaoVarnekTest";
    static char* argv[] = {nome, nullptr};
    static AplicacaoVarnek* app = new AplicacaoVarnek(argc, argv);   // never destroyed, as the widget tests' own
    return *app;
}

struct ErrosAnotados : MessageBoxes
{
    ErrosAnotados() { MessageBoxes::install(this); }
    ~ErrosAnotados() override { MessageBoxes::install(nullptr); }
    void alerta(const QString&) override {}
    void erro(const QString& mensagem) override { erros << mensagem; }
    void erroComTitulo(const QString&, const QString& mensagem) override { erros << mensagem; }
    void informacao(const QString&) override {}
    bool confirmacao(const QString&, int) override { return false; }
    using MessageBoxes::confirmacao;
    QStringList erros;
};

TEST(AplicacaoVarnek, BotoesEJanelasDoQtEmPortugues)
{
    ASSERT_TRUE(aplicacao().traduzida()) << "traduções do Qt (qt6-translations-l10n) não encontradas";
    QMessageBox pergunta(QMessageBox::Question, QStringLiteral("Confirmação"), QStringLiteral("Retomar?"),
                         QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(pergunta.button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(pergunta.button(QMessageBox::No)->text(), QStringLiteral("&Não"));
    QDialogButtonBox botoes(QDialogButtonBox::Close | QDialogButtonBox::Cancel);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Close)->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

TEST(AplicacaoVarnek, JanelasComOIconeDoPrograma)
{
    aplicacao();
    QWidget janela;
    const QImage icone = janela.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icone.isNull());
    int verdes = 0;   // the check mark, in the success banner's green
    for (int y = 0; y < icone.height(); ++y)
        for (int x = 0; x < icone.width(); ++x)
            verdes += icone.pixel(x, y) == qRgb(0, 128, 0);
    EXPECT_GT(verdes, 20);
}

TEST(AplicacaoVarnek, ExcecaoDeUmBotaoVaiParaACaixaDeErroEAJanelaContinua)
{
    aplicacao();
    ErrosAnotados caixas;
    QPushButton botao(QStringLiteral("Salvar"));
    int cliques = 0;
    QObject::connect(&botao, &QPushButton::clicked, [&] {
        if (++cliques == 1)
            throw std::runtime_error("Falha ao gravar o modelo");
    });
    botao.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&botao));
    QTest::mouseClick(&botao, Qt::LeftButton);
    EXPECT_EQ(caixas.erros, QStringList{QStringLiteral("Falha ao gravar o modelo")});
    EXPECT_TRUE(botao.isVisible());
    EXPECT_FALSE(botao.isDown());
    QTest::mouseClick(&botao, Qt::LeftButton);   // the window still answers
    EXPECT_EQ(cliques, 2);
    EXPECT_EQ(caixas.erros.size(), 1);
}

// A window whose painting fails, and a timer whose handler fails at every tick: each error is told once, however
// often the window is painted again or the timer ticks, and the window still paints.
TEST(AplicacaoVarnek, ErroDePinturaOuDeRelogioEhMostradoUmaVez)
{
    aplicacao();
    ErrosAnotados caixas;
    struct Quadro : QWidget {
        int pinturas = 0;
        void paintEvent(QPaintEvent*) override
        {
            ++pinturas;
            throw std::runtime_error("Falha ao desenhar o quadro");
        }
    } quadro;
    quadro.resize(100, 60);
    quadro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quadro));
    for (int i = 0; i < 5; ++i) {
        quadro.repaint();
        QTest::qWait(5);
    }
    EXPECT_GE(quadro.pinturas, 5);

    QTimer relogio;
    int ticks = 0;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        ++ticks;
        throw std::runtime_error("Falha no relógio");
    });
    relogio.start(2);
    QTest::qWaitFor([&] { return ticks >= 10; }, 5000);
    relogio.stop();
    QTest::qWait(10);
    EXPECT_EQ(caixas.erros, (QStringList{QStringLiteral("Falha ao desenhar o quadro"), QStringLiteral("Falha no relógio")}));
}

// Whatever a handler throws is caught: an exception of no known kind is told as an unexpected error, and the
// process-ending one of start-up ends the event loop with its code, without a box.
TEST(AplicacaoVarnek, TodaExcecaoEhApanhadaEAQueEncerraTerminaOLaco)
{
    aplicacao();
    ErrosAnotados caixas;
    QPushButton botao(QStringLiteral("Abrir"));
    int cliques = 0;
    QObject::connect(&botao, &QPushButton::clicked, [&] {
        if (++cliques == 1)
            throw 42;
        throw EncerrarProcesso{3};
    });
    botao.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&botao));
    QTest::mouseClick(&botao, Qt::LeftButton);
    EXPECT_EQ(caixas.erros,
              QStringList{QStringLiteral("Erro inesperado: a operação foi interrompida por uma falha desconhecida.")});
    QTimer::singleShot(0, &botao, [&] { botao.click(); });
    EXPECT_EQ(QCoreApplication::exec(), 3);
    EXPECT_EQ(cliques, 2);
    EXPECT_EQ(caixas.erros.size(), 1);
}

} // namespace
