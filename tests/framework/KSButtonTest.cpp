/*
 * Tests the button that chooses its picture from an image list, either by action name or by index.
 * A name or index set before the list is attached is resolved when the list arrives; an index
 * whose item has a name turns into that action. The resolved position is cached until the next
 * assignment. A disabled button greys only action pictures, and `Posicoes` exposes where the
 * picture and the caption are drawn.
 */
#include "framework/EfeitosImagem.h"
#include "framework/ImagensPadrao.h"
#include "framework/KSImageList.h"
#include "framework/widgets/KSButton.h"
#include "support/AplicacaoWidgets.h"

#include <gtest/gtest.h>

namespace {

class KSButtonTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { garantirAplicacao(); }
    void SetUp() override
    {
        // Every test starts from the full standard list, where FECHAR is at index 7 and index 55
        // has no name.
        carregarImagensPadrao(lista);
        // A fixed size makes the `Posicoes` of two buttons comparable.
        botao.resize(150, 30);
    }

    TKSImageList lista;
    TKSButton botao{QStringLiteral("F3 - Fechar")};
};

TEST_F(KSButtonTest, AcaoEmMinusculasGuardadaEmMaiusculasMostraSuaFigura)
{
    botao.SetImageList(&lista);
    botao.SetAction(QStringLiteral("fechar"));
    EXPECT_EQ(botao.Action(), QStringLiteral("FECHAR"));
    EXPECT_EQ(botao.IndiceAcao(), 7);
    // A picture found by name leaves `ImageIndex` at -1; only `IndiceAcao` holds the resolved
    // position.
    EXPECT_EQ(botao.ImageIndex(), -1);
    EXPECT_EQ(botao.ImagemAtual(), lista.Images[7].Image);
}

TEST_F(KSButtonTest, AcaoDesconhecidaGuardadaComoEscritaSemFiguraComAreaReservada)
{
    // This reference button has the same text and size but a known action, so the caption
    // positions can be compared.
    TKSButton conhecido(botao.text());
    conhecido.resize(botao.size());
    conhecido.SetImageList(&lista);
    conhecido.SetAction(QStringLiteral("FECHAR"));

    botao.SetImageList(&lista);
    botao.SetAction(QStringLiteral("Sair_Agora"));
    // An unknown action is kept exactly as written, without upper-casing, because it was never
    // matched in the list.
    EXPECT_EQ(botao.Action(), QStringLiteral("Sair_Agora"));
    EXPECT_EQ(botao.IndiceAcao(), -1);
    EXPECT_TRUE(botao.ImagemAtual().isNull());
    EXPECT_TRUE(botao.DesenhaImagem());
    // The caption keeps its place beside an empty 16 × 16 area.
    EXPECT_EQ(botao.TamanhoImagem(), QSize(16, 16));
    EXPECT_EQ(botao.Posicoes().legenda, conhecido.Posicoes().legenda);
}

TEST_F(KSButtonTest, IndiceDeItemComNomeViraAcaoSemNomeFica)
{
    botao.SetImageList(&lista);
    // Item 7 has the name FECHAR, so the index is turned into that action and `ImageIndex` is
    // reset to -1.
    botao.SetImageIndex(7);
    EXPECT_EQ(botao.Action(), QStringLiteral("FECHAR"));
    EXPECT_EQ(botao.ImageIndex(), -1);
    EXPECT_EQ(botao.IndiceAcao(), 7);

    TKSButton semNome;
    semNome.SetImageList(&lista);
    // Item 55 has no name, so it stays a plain index with no action.
    semNome.SetImageIndex(55);
    EXPECT_EQ(semNome.ImageIndex(), 55);
    EXPECT_TRUE(semNome.Action().isEmpty());
    EXPECT_EQ(semNome.ImagemAtual(), lista.Images[55].Image);
    semNome.setEnabled(false);
    EXPECT_EQ(semNome.ImagemAtual(), lista.Images[55].Image);   // a picture by position is never greyed

    // Any negative index is normalised to -1.
    semNome.SetImageIndex(-7);
    EXPECT_EQ(semNome.ImageIndex(), -1);
    semNome.SetImageIndex(500);   // past the list: kept, nothing drawn
    EXPECT_EQ(semNome.ImageIndex(), 500);
    EXPECT_TRUE(semNome.ImagemAtual().isNull());
}

TEST_F(KSButtonTest, NomeResolvidoQuandoALista)
{
    // Loading a screen gives the action name before the list.
    botao.SetAction(QStringLiteral("desistir"));
    // With no list attached the name cannot be matched yet, so it stays lower case and unresolved.
    EXPECT_EQ(botao.Action(), QStringLiteral("desistir"));
    EXPECT_EQ(botao.IndiceAcao(), -1);
    // Attaching the list resolves the pending name, upper-cases it, and finds DESISTIR at index 1.
    botao.SetImageList(&lista);
    EXPECT_EQ(botao.Action(), QStringLiteral("DESISTIR"));
    EXPECT_EQ(botao.IndiceAcao(), 1);

    TKSButton porIndice;
    porIndice.SetImageIndex(5);
    EXPECT_EQ(porIndice.ImageIndex(), 5);
    // The pending index 5 is resolved the same way, turning into PESQUISAR and clearing
    // `ImageIndex`.
    porIndice.SetImageList(&lista);
    EXPECT_EQ(porIndice.Action(), QStringLiteral("PESQUISAR"));
    EXPECT_EQ(porIndice.ImageIndex(), -1);
}

TEST_F(KSButtonTest, PosicaoResolvidaFicaAteNovaAtribuicao)
{
    botao.SetImageList(&lista);
    botao.SetAction(QStringLiteral("FECHAR"));
    // Prepending an item moves FECHAR to index 8, but the cached position stays 7 until the list
    // is assigned again.
    lista.Images.prepend(TKSImageItem());   // drawing does not search the list again
    EXPECT_EQ(botao.IndiceAcao(), 7);
    botao.SetImageList(&lista);
    EXPECT_EQ(botao.IndiceAcao(), 8);
}

TEST_F(KSButtonTest, DesabilitadoMostraAFiguraCinzaPelaMediaDosCanais)
{
    botao.SetImageList(&lista);
    botao.SetAction(QStringLiteral("FECHAR"));
    botao.setEnabled(false);
    const QImage original = lista.Images[7].Image.convertToFormat(QImage::Format_ARGB32);
    // The greyed picture is `imagemDesabilitada` applied to the ARGB32 original with the item's
    // `DisableContrast`, which is 0 here.
    EXPECT_EQ(botao.ImagemAtual(), imagemDesabilitada(original, 0));

    // What is on screen: every opaque pixel of the picture turned to the integer mean of its channels.
    const QImage tela = botao.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint origem = botao.Posicoes().imagem;
    int opacos = 0;
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            const QRgb p = original.pixel(x, y);
            if (qAlpha(p) != 255)
                continue;
            ++opacos;
            // Integer division truncates; for example (200, 30, 30) gives 260 / 3 = 86.
            const int media = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
            EXPECT_EQ(tela.pixel(origem + QPoint(x, y)), qRgb(media, media, media)) << x << "," << y;
        }
    // More than 20 opaque pixels must have been checked, so the loop cannot pass by checking
    // nothing.
    EXPECT_GT(opacos, 20);

    lista.Images[7].DisableContrast = 40;
    // Changing the item's contrast in the list changes the greyed picture right away, with no new
    // assignment.
    EXPECT_EQ(botao.ImagemAtual(), imagemDesabilitada(original, 40));
    botao.setEnabled(true);
    EXPECT_EQ(botao.ImagemAtual(), lista.Images[7].Image);
}

TEST_F(KSButtonTest, SemListaDesenhaOIconeProprioNuncaCinza)
{
    EXPECT_FALSE(botao.DesenhaImagem());   // a plain push button
    QImage icone(10, 12, QImage::Format_ARGB32);
    icone.fill(QColor(200, 30, 30));
    botao.SetIcon(icone);
    EXPECT_TRUE(botao.DesenhaImagem());
    // With no list, the image area takes the icon's own size, 10 × 12, instead of 16 × 16.
    EXPECT_EQ(botao.TamanhoImagem(), QSize(10, 12));
    botao.setEnabled(false);
    EXPECT_EQ(botao.ImagemAtual(), icone);
    const QImage tela = botao.grab().toImage();
    // (5, 6) is the middle of the 10 × 12 icon; it keeps its red although the button is disabled.
    EXPECT_EQ(tela.pixelColor(botao.Posicoes().imagem + QPoint(5, 6)), QColor(200, 30, 30));
}

TEST_F(KSButtonTest, PressionadoMoveSoAFigura)
{
    botao.SetImageList(&lista);
    botao.SetAction(QStringLiteral("OK"));
    const PosicoesBotao solto = botao.Posicoes();
    botao.setDown(true);
    const PosicoesBotao pressionado = botao.Posicoes();
    // Pressing moves the picture one pixel to the right, while the caption stays where it was.
    EXPECT_EQ(pressionado.imagem, solto.imagem + QPoint(1, 0));
    EXPECT_EQ(pressionado.legenda, solto.legenda);
}

} // namespace
