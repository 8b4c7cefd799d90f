// Real keystrokes on a private X server (Xvfb), typed by xdotool while the screen runs its event loop: the barcode
// reader edit tells a reader from a person, refuses pastes, and Enter walks a screen's fields.
#include "framework/RoteamentoEnter.h"
#include "framework/widgets/FMdiChild.h"
#include "framework/widgets/KSEdit.h"
#include "framework/widgets/Tag.h"
#include "support/RecordingMessageBoxes.h"
#include "support/XvfbPrivado.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class TelaLeitura : public TfMdiChild
{
public:
    TelaLeitura() : TfMdiChild(nullptr, QStringLiteral("Teste.exe"), nullptr)
    {
        setWindowTitle(QStringLiteral("Leitura"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(leitor);
        layout->addWidget(simples);
        layout->addWidget(parado);
        layout->addWidget(ultimo);
        leitor->SetLeitorCodBarras(true);
        SetTag(parado, TagEnterSemAvanco);
        connect(leitor, &TKSEdit::CodigoLido, this, [this](const QString& codigo) { lidos << codigo; });
        resize(300, 200);
    }

    TKSEdit* leitor = new TKSEdit;
    QLineEdit* simples = new QLineEdit;
    QLineEdit* parado = new QLineEdit;
    QLineEdit* ultimo = new QLineEdit;
    QStringList lidos;
};

class LeitorCodBarrasXvfbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        xvfb = new XvfbPrivado;
        pronto = xvfb->iniciar("test_framework_leitor_xvfb", QStringLiteral("800x600x24"));
        // Keys must keep a reader's pace on a busy machine: the server, xdotool and this process go before
        // other work (real-time scheduling, every thread of this process, the X event reader too; all of them sleep between keys).
        if (pronto) {
            rodarPrograma(QStringLiteral("chrt"), {"-f", "-p", "10", QString::number(xvfb->pid())});
            rodarPrograma(QStringLiteral("chrt"), {"-a", "-f", "-p", "10", QString::number(QCoreApplication::applicationPid())});
        }
    }
    static void TearDownTestSuite()
    {
        delete xvfb;
        xvfb = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(pronto) << "Xvfb não respondeu";
        tela = std::make_unique<TelaLeitura>();
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", QString::number(tela->winId())}));
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        tela->leitor->setFocus();
        // The first key of the process sets up the keyboard handling, which takes longer than a reader's pace.
        ASSERT_TRUE(xdotool({"key", "shift"}));
    }

    // Runs xdotool while the screen keeps handling its events (keys and the reader's ticker) as they come.
    bool xdotool(const QStringList& argumentos)
    {
        QProcess processo;
        QEventLoop laco;
        QObject::connect(&processo, &QProcess::finished, &laco, &QEventLoop::quit);
        QTimer::singleShot(30000, &laco, &QEventLoop::quit);
        processo.start(QStringLiteral("chrt"), QStringList{"-f", "10", "xdotool"} + argumentos);
        if (!processo.waitForStarted(5000))
            return false;
        laco.exec();
        QTest::qWait(100);   // the last keys and ticks
        return processo.state() == QProcess::NotRunning && processo.exitCode() == 0;
    }

    static XvfbPrivado* xvfb;
    static bool pronto;
    std::unique_ptr<TelaLeitura> tela;
    RecordingMessageBoxes caixas;
};

XvfbPrivado* LeitorCodBarrasXvfbTest::xvfb = nullptr;
bool LeitorCodBarrasXvfbTest::pronto = false;

TEST_F(LeitorCodBarrasXvfbTest, CodigoNaVelocidadeDoLeitorChegaInteiro)
{
    // One key list, so Enter follows the last digit as closely as the others.
    QStringList teclas{"key", "--delay", "5"};
    for (const QChar digito : QStringLiteral("7891234567895"))
        teclas << digito;
    ASSERT_TRUE(xdotool(teclas << "Return"));
    EXPECT_EQ(tela->lidos, QStringList{"7891234567895"});
    EXPECT_TRUE(tela->leitor->text().isEmpty());
    EXPECT_TRUE(tela->leitor->hasFocus());   // Enter stays with the reader field
}

TEST_F(LeitorCodBarrasXvfbTest, DigitacaoManualEApagada)
{
    ASSERT_TRUE(xdotool({"type", "--delay", "100", "78912"}));
    EXPECT_TRUE(tela->leitor->text().isEmpty());
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_EQ(tela->lidos, QStringList{QString()});
}

TEST_F(LeitorCodBarrasXvfbTest, CtrlVNaoColaNada)
{
    QApplication::clipboard()->setText(QStringLiteral("7891234567895"));
    ASSERT_TRUE(xdotool({"key", "ctrl+v"}));
    EXPECT_TRUE(tela->leitor->text().isEmpty());
    ASSERT_TRUE(xdotool({"key", "shift+Insert"}));
    EXPECT_TRUE(tela->leitor->text().isEmpty());
}

TEST_F(LeitorCodBarrasXvfbTest, EnterPassaAoProximoCampoMenosNoTag88889)
{
    tela->simples->setFocus();
    ASSERT_TRUE(xdotool({"key", "--delay", "20", "1", "2", "Return", "3", "4", "Return"}));
    EXPECT_EQ(tela->simples->text(), QStringLiteral("12"));
    EXPECT_EQ(tela->parado->text(), QStringLiteral("34"));
    EXPECT_TRUE(tela->parado->hasFocus());
    tela->ultimo->setFocus();
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_TRUE(tela->leitor->hasFocus());   // wraps around to the first field
}

} // namespace
