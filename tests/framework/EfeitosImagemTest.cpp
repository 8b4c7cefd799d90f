/*
 * Checks two pixel effects, the grey "disabled" image and brightness/contrast adjustment, on
 * one-row images built pixel by pixel. Each expected value is worked out by hand from the channel
 * values, so a change in rounding or clamping shows up as a one-unit difference.
 */
#include "framework/EfeitosImagem.h"

#include <gtest/gtest.h>

namespace {

// Builds a one-row ARGB32 image, one pixel per colour, left to right, so that pixel x holds the
// x-th colour given.
QImage pixels(std::initializer_list<QRgb> cores)
{
    QImage imagem(int(cores.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (QRgb cor : cores)
        imagem.setPixel(x++, 0, cor);
    return imagem;
}

TEST(EfeitosImagem, CinzaPelaMediaInteiraDosCanaisClareadoPeloContraste)
{
    const QImage original = pixels({qRgba(200, 100, 30, 255), qRgba(101, 101, 102, 255), qRgba(90, 60, 31, 128),
                                    qRgba(255, 255, 255, 0)});
    struct Caso
    {
        int contraste;
        QRgb esperado[4];
    };
    // The grey is the integer mean of the three channels: (200+100+30)/3 = 110, and
    // (101+101+102)/3 = 304/3 = 101. The expected values then fit a scale by 1 + contraste/100,
    // rounded and capped at 255: at 25, 110 → 137.5 → 138 and 60 → 75; at 200, 60 → 180 and 110 →
    // 330 → 255. Alpha is kept, and transparent white stays white.
    const Caso casos[] = {
        {0, {qRgba(110, 110, 110, 255), qRgba(101, 101, 101, 255), qRgba(60, 60, 60, 128), qRgba(255, 255, 255, 0)}},
        {25, {qRgba(138, 138, 138, 255), qRgba(126, 126, 126, 255), qRgba(75, 75, 75, 128), qRgba(255, 255, 255, 0)}},
        {200, {qRgba(255, 255, 255, 255), qRgba(255, 255, 255, 255), qRgba(180, 180, 180, 128), qRgba(255, 255, 255, 0)}},
    };
    for (const Caso& caso : casos) {
        const QImage cinza = imagemDesabilitada(original, caso.contraste);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(cinza.pixel(x, 0), caso.esperado[x]) << "contraste " << caso.contraste << " pixel " << x;
    }
}

TEST(EfeitosImagem, CinzaDeImagemPreMultiplicadaUsaAsCoresReais)
{
    // qPremultiply roughly halves each channel at alpha 128, so this pixel checks that the mean is
    // taken after the colours are restored.
    QImage pre(1, 1, QImage::Format_ARGB32_Premultiplied);
    pre.setPixel(0, 0, qPremultiply(qRgba(200, 100, 30, 128)));
    // Premultiplied the channels would be about half: the mean is taken of the colours as seen.
    EXPECT_NEAR(qRed(imagemDesabilitada(pre, 0).pixel(0, 0)), 110, 1);
    EXPECT_EQ(qAlpha(imagemDesabilitada(pre, 0).pixel(0, 0)), 128);
}

TEST(EfeitosImagem, BrilhoEContrasteArredondadosENosLimites)
{
    const QImage original = pixels({qRgba(200, 101, 0, 255), qRgba(128, 127, 255, 40)});
    // The expected values fit brightness as a scale by 1 + brilho/100 with halves rounded up: 200
    // → 100, 101 → 50.5 → 51, 255 → 127.5 → 128. Alpha 40 passes through untouched.
    const QImage escuro = ajustarBrilhoContraste(original, -50, 0);
    EXPECT_EQ(escuro.pixel(0, 0), qRgba(100, 51, 0, 255));   // 50.5 rounds up
    EXPECT_EQ(escuro.pixel(1, 0), qRgba(64, 64, 128, 40));    // 63.5 rounds up
    // The expected values fit contrast 100 as doubling the distance from 127.5, then capping: 101
    // → 74.5 → 75, 128 → 128.5 → 129, and 200 → 272.5 → 255.
    const QImage contraste = ajustarBrilhoContraste(original, 0, 100);
    EXPECT_EQ(contraste.pixel(0, 0), qRgba(255, 75, 0, 255));
    EXPECT_EQ(contraste.pixel(1, 0), qRgba(129, 127, 255, 40));
    EXPECT_EQ(ajustarBrilhoContraste(original, 0, 0).pixel(0, 0), original.pixel(0, 0));
    EXPECT_EQ(ajustarBrilhoContraste(original, 100, 0).pixel(0, 0), qRgba(255, 202, 0, 255));
}

} // namespace
