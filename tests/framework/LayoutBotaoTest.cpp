/*
 * Checks calcularLayoutBotao, which places a button's image and caption inside its client
 * rectangle by the layout side, the margin and the spacing, where -1 asks for a value derived from
 * the space left. The table of cases holds figures worked out by hand, while mirroring for
 * right-to-left and separate offsets for image and caption are checked on their own.
 */
#include "framework/LayoutBotao.h"

#include <gtest/gtest.h>

namespace {

using L = TButtonLayout;

struct Caso
{
    const char* nome;
    QRect cliente;
    QSize imagem, legenda;
    L layout;
    // A value of -1 derives it from the free space: with a 100-wide client, a 16-wide image and a
    // 40-wide caption, 44 pixels are left, and with both at -1 the margin and the spacing each
    // take a third, 14.
    int margem, espacamento;
    QPoint posImagem, posLegenda;
};

// Figures worked out by hand from the layout rules.
const Caso kCasos[] = {
    {"esquerda, margem centralizada", {0, 0, 100, 20}, {16, 16}, {40, 13}, L::blGlyphLeft, -1, 4, {20, 2}, {40, 4}},
    {"margem e espaçamento em terços", {0, 0, 100, 20}, {16, 16}, {40, 13}, L::blGlyphLeft, -1, -1, {14, 2}, {44, 4}},
    {"espaçamento espalhado", {0, 0, 100, 20}, {16, 16}, {40, 13}, L::blGlyphLeft, 5, -1, {5, 2}, {40, 4}},
    {"margem fixa", {0, 0, 100, 20}, {16, 16}, {40, 13}, L::blGlyphLeft, 3, 4, {3, 2}, {23, 4}},
    {"direita", {0, 0, 100, 20}, {16, 16}, {40, 13}, L::blGlyphRight, 5, 4, {79, 2}, {35, 4}},
    {"acima", {0, 0, 60, 50}, {16, 16}, {40, 13}, L::blGlyphTop, -1, 4, {22, 9}, {10, 29}},
    {"abaixo", {0, 0, 60, 50}, {16, 16}, {40, 13}, L::blGlyphBottom, 3, 2, {22, 31}, {10, 16}},
    {"sem legenda o espaçamento não conta", {0, 0, 100, 20}, {16, 16}, {0, 0}, L::blGlyphLeft, -1, 4, {42, 2}, {58, 10}},
    {"sem imagem o espaçamento não conta", {0, 0, 100, 20}, {0, 0}, {40, 13}, L::blGlyphLeft, -1, 4, {30, 10}, {30, 4}},
    {"área do cliente deslocada", {4, 3, 100, 20}, {16, 16}, {40, 13}, L::blGlyphLeft, -1, 4, {24, 5}, {44, 7}},
    {"botão menor que o conteúdo", {0, 0, 10, 8}, {16, 16}, {40, 13}, L::blGlyphLeft, -1, 4, {-24, -3}, {-4, -2}},
};

TEST(LayoutBotao, PosicoesCalculadasPelasRegras)
{
    for (const Caso& c : kCasos) {
        // The last argument false asks for left-to-right placement.
        const PosicoesBotao p = calcularLayoutBotao(c.cliente, c.imagem, c.legenda, c.layout, c.margem, c.espacamento, false);
        EXPECT_EQ(p.imagem, c.posImagem) << c.nome;
        // The caption's rectangle keeps the caption's own size, so in effect only its corner is
        // checked.
        EXPECT_EQ(p.legenda, QRect(c.posLegenda, c.legenda)) << c.nome;
    }
}

TEST(LayoutBotao, DireitaParaEsquerdaTrocaOsLados)
{
    const QRect cliente(0, 0, 100, 20);
    const PosicoesBotao invertido =
        calcularLayoutBotao(cliente, {16, 16}, {40, 13}, L::blGlyphLeft, 5, 4, true);
    const PosicoesBotao direita = calcularLayoutBotao(cliente, {16, 16}, {40, 13}, L::blGlyphRight, 5, 4, false);
    EXPECT_EQ(invertido.imagem, direita.imagem);
    EXPECT_EQ(invertido.legenda, direita.legenda);
    // Above and below are not affected.
    const PosicoesBotao acima = calcularLayoutBotao(cliente, {16, 16}, {40, 13}, L::blGlyphTop, 0, 0, true);
    // With margin 0 the image sits at the top edge, centred across: (100 - 16) / 2 = 42.
    EXPECT_EQ(acima.imagem, QPoint(42, 0));
}

TEST(LayoutBotao, DeslocamentosSeparadosParaImagemELegenda)
{
    const QRect cliente(0, 0, 100, 20);
    const PosicoesBotao solto = calcularLayoutBotao(cliente, {16, 16}, {40, 13}, L::blGlyphLeft, -1, 4, false);
    const PosicoesBotao pressionado =
        calcularLayoutBotao(cliente, {16, 16}, {40, 13}, L::blGlyphLeft, -1, 4, false, {1, 0}, {0, 0});
    EXPECT_EQ(pressionado.imagem, solto.imagem + QPoint(1, 0));
    EXPECT_EQ(pressionado.legenda, solto.legenda);
}

} // namespace
