#pragma once
#include "framework/LayoutBotao.h"

#include <QImage>
#include <QString>

class QFontMetrics;
class QPainter;
class QPalette;

// What the system's picture buttons share when they draw themselves: the caption's extent, the layout inside the
// button's content area and the caption, embossed when disabled.
QSize tamanhoLegenda(const QFontMetrics& metricas, const QString& legenda);

// Places picture and caption by the button's Layout, Margin and Spacing (right-to-left exchanges left and right).
PosicoesBotao posicionarImagemELegenda(const QRect& cliente, QSize imagem, const QFontMetrics& metricas,
                                       const QString& legenda, TButtonLayout layout, int margem, int espacamento,
                                       Qt::LayoutDirection direcao, QPoint deslocamentoImagem,
                                       QPoint deslocamentoLegenda);

// The caption centred in its rectangle; disabled, it is drawn twice: one pixel right and down in the highlight
// colour, then in place in the shadow colour.
void desenharLegenda(QPainter& pintor, const QRect& retangulo, const QString& legenda, bool habilitado,
                     const QPalette& paleta);
