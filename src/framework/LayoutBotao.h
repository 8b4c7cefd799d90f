#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a button's picture stands relative to its caption.
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

struct PosicoesBotao
{
    QPoint imagem;   // top-left corner of the picture area
    QRect legenda;   // the caption's rectangle (the caption is drawn centred in it)
};

// Places picture and caption inside `cliente`, the content area of the button. Across the layout direction each is
// centred; along it, a `margem` of -1 centres the pair and a `espacamento` of -1 spreads it (both -1: margin and
// spacing are each a third of the room left); the spacing counts as 0 when the caption or the picture has no width.
// In right-to-left reading order picture-left and picture-right are exchanged. The offsets are added afterwards
// (a pressed button moves its picture and, in some looks, its caption).
PosicoesBotao calcularLayoutBotao(const QRect& cliente, QSize imagem, QSize legenda, TButtonLayout layout, int margem,
                                  int espacamento, bool direitaParaEsquerda, QPoint deslocamentoImagem = {},
                                  QPoint deslocamentoLegenda = {});
