/*
 * Computes the picture's corner and the caption's rectangle inside a button's content area, after
 * exchanging left and right for right-to-left text.
 */
#include "framework/LayoutBotao.h"

PosicoesBotao calcularLayoutBotao(const QRect& cliente, QSize imagem, QSize legenda, TButtonLayout layout, int margem,
                                  int espacamento, bool direitaParaEsquerda, QPoint deslocamentoImagem,
                                  QPoint deslocamentoLegenda)
{
    if (direitaParaEsquerda) {
        if (layout == TButtonLayout::blGlyphLeft)
            layout = TButtonLayout::blGlyphRight;
        else if (layout == TButtonLayout::blGlyphRight)
            layout = TButtonLayout::blGlyphLeft;
    }
    const bool horizontal = layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight;
    // The ext values are lengths along the layout direction: widths for left and right, heights
    // for top and bottom.
    const int extCliente = horizontal ? cliente.width() : cliente.height();
    const int extImagem = horizontal ? imagem.width() : imagem.height();
    const int extLegenda = horizontal ? legenda.width() : legenda.height();

    // Across the direction: each item centred on its own.
    QPoint posImagem, posLegenda;
    if (horizontal) {
        // The +1 puts an odd pixel above: a 20-high area and a 15-high picture give (5+1)/2 = 3,
        // leaving 2 below.
        posImagem.setY((cliente.height() - imagem.height() + 1) / 2);
        posLegenda.setY((cliente.height() - legenda.height() + 1) / 2);
    } else {
        posImagem.setX((cliente.width() - imagem.width() + 1) / 2);
        posLegenda.setX((cliente.width() - legenda.width() + 1) / 2);
    }

    // Along it: margin and spacing.
    if (legenda.width() == 0 || imagem.width() == 0)
        espacamento = 0;
    if (margem == -1 && espacamento == -1) {
        // Example: 100 wide, a 16 picture and a 40 caption leave 44, so margin and spacing are
        // both 14, integer division dropping the last 2 pixels.
        margem = (extCliente - extImagem - extLegenda) / 3;
        espacamento = margem;
    } else if (margem == -1) {
        // With spacing 4 in that example, (100-16-4-40+1)/2 = 20, and 20 remain on the far side.
        margem = (extCliente - extImagem - espacamento - extLegenda + 1) / 2;
    } else if (espacamento == -1) {
        // Spacing takes half of what the margin leaves; with margin 4 it is 20, and 20 remain past
        // the caption.
        espacamento = (extCliente - margem - extImagem - extLegenda) / 2;
    }

    switch (layout) {
    case TButtonLayout::blGlyphLeft:
        posImagem.setX(margem);
        posLegenda.setX(posImagem.x() + imagem.width() + espacamento);
        break;
    case TButtonLayout::blGlyphRight:
        posImagem.setX(cliente.width() - margem - imagem.width());
        posLegenda.setX(posImagem.x() - espacamento - legenda.width());
        break;
    case TButtonLayout::blGlyphTop:
        posImagem.setY(margem);
        posLegenda.setY(posImagem.y() + imagem.height() + espacamento);
        break;
    case TButtonLayout::blGlyphBottom:
        posImagem.setY(cliente.height() - margem - imagem.height());
        posLegenda.setY(posImagem.y() - espacamento - legenda.height());
        break;
    }

    // Positions so far are relative to cliente; its top-left makes them absolute before the
    // offsets are added.
    return {cliente.topLeft() + posImagem + deslocamentoImagem,
            QRect(cliente.topLeft() + posLegenda + deslocamentoLegenda, legenda)};
}
