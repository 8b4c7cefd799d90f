/*
 * Tests the message routines: with a MessageBoxes installed they reach its matching method, and
 * without one they write to standard error and answer No. The fixture installs a recording double
 * in SetUp and uninstalls it in TearDown, so each call lands in one list tagged with the box kind,
 * in call order. The standalone tests install nothing or their own double, and reset to null
 * before they end.
 */
#include "routines/Mensagens.h"

#include "platform/ui/MessageBoxes.h"

#include <QStringList>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Records what would have been shown and answers with a set reply.
class CaixasGravadas : public MessageBoxes {
public:
    // The kind prefix lets a single list check both which box was used and the order of the calls.
    void alerta(const QString& mensagem) override { vistas << QStringLiteral("Alerta|") + mensagem; }
    void erro(const QString& mensagem) override { vistas << QStringLiteral("Erro|") + mensagem; }
    void informacao(const QString& mensagem) override { vistas << QStringLiteral("Informação|") + mensagem; }
    // Records the options as a number: the default shows as 0 and PadraoNao as 256 in the expected
    // list.
    bool confirmacao(const QString& mensagem, int opcoes) override
    {
        vistas << QStringLiteral("Confirmação|%1|%2").arg(mensagem).arg(opcoes);
        return resposta;
    }
    using MessageBoxes::confirmacao;

    QStringList vistas;
    // Returned by every confirmation; set before each confirma call to check that the reply is
    // passed through.
    bool resposta = false;
};

class MensagensTest : public ::testing::Test {
protected:
    // The installed pointer is to a fixture member, so TearDown must clear it before the member is
    // destroyed.
    void SetUp() override { MessageBoxes::install(&caixas); }
    void TearDown() override { MessageBoxes::install(nullptr); }
    CaixasGravadas caixas;
};

TEST_F(MensagensTest, CadaRotinaUsaSuaCaixa)
{
    exibeAlerta(QStringLiteral("a"));
    exibeErro(QStringLiteral("b"));
    exibeInformacao(QStringLiteral("c"));
    caixas.resposta = true;
    EXPECT_TRUE(confirma(QStringLiteral("d")));
    caixas.resposta = false;
    EXPECT_FALSE(confirma(QStringLiteral("e"), MessageBoxes::PadraoNao));
    EXPECT_EQ(caixas.vistas, (QStringList{QStringLiteral("Alerta|a"), QStringLiteral("Erro|b"),
                                          QString::fromUtf8("Informação|c"), QString::fromUtf8("Confirmação|d|0"),
                                          QString::fromUtf8("Confirmação|e|256")}));
}

// Without installed boxes nothing opens: the messages go to standard error and every question is answered No.
TEST(MensagensPadrao, EscrevemNoErroPadraoERespondemNao)
{
    // Clears any boxes a previous test may have left installed.
    MessageBoxes::install(nullptr);
    testing::internal::CaptureStderr();
    exibeAlerta(QStringLiteral("cuidado"));
    exibeErro(QStringLiteral("falhou"));
    exibeInformacao(QStringLiteral("pronto"));
    const bool resposta = confirma(QStringLiteral("Continua?"));
    const QString saida = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_FALSE(resposta);
    EXPECT_EQ(saida, QString::fromUtf8("Alerta: cuidado\nErro: falhou\nInformação: pronto\nConfirmação: Continua? [Não]\n"));
}

// A test double that only knows the one-argument question still answers the questions with options.
TEST(MensagensPadrao, DubleDeUmArgumentoRecebeTodasAsPerguntas)
{
    // Overrides only the one-argument question. The using declaration keeps the other base
    // overloads visible, and the test expects a question with options to reach this override.
    struct SempreSim : MessageBoxes {
        bool confirmacao(const QString&) override { return true; }
        using MessageBoxes::confirmacao;
    } sempreSim;
    MessageBoxes::install(&sempreSim);
    EXPECT_TRUE(confirma(QStringLiteral("x"), MessageBoxes::PadraoNao));
    // Uninstalls the local double before it goes out of scope.
    MessageBoxes::install(nullptr);
}

} // namespace
