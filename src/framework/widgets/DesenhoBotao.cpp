/*
 * Drawing helpers the picture buttons share. The caption's measured size feeds
 * calcularLayoutBotao, which places picture and caption inside the content area, with
 * right-to-left passed on as a flag. desenharLegenda then paints the caption in the rectangle the
 * layout gave it.
 */
#include "framework/widgets/DesenhoBotao.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace {
// Measuring and drawing use the same mnemonic flag, so an "&" takes up the same room in both.
constexpr int kFlagsLegenda = Qt::AlignCenter | Qt::TextShowMnemonic;
}

QSize tamanhoLegenda(const QFontMetrics& metricas, const QString& legenda)
{
    // An empty caption takes no room, so the picture is placed alone.
    return legenda.isEmpty() ? QSize(0, 0) : metricas.size(Qt::TextShowMnemonic, legenda);
}

PosicoesBotao posicionarImagemELegenda(const QRect& cliente, QSize imagem, const QFontMetrics& metricas,
                                       const QString& legenda, TButtonLayout layout, int margem, int espacamento,
                                       Qt::LayoutDirection direcao, QPoint deslocamentoImagem,
                                       QPoint deslocamentoLegenda)
{
    return calcularLayoutBotao(cliente, imagem, tamanhoLegenda(metricas, legenda), layout, margem, espacamento,
                               direcao == Qt::RightToLeft, deslocamentoImagem, deslocamentoLegenda);
}

void desenharLegenda(QPainter& pintor, const QRect& retangulo, const QString& legenda, bool habilitado,
                     const QPalette& paleta)
{
    if (legenda.isEmpty())
        return;
    // save and restore leave the caller's pen as it was.
    pintor.save();
    if (habilitado) {
        pintor.setPen(paleta.color(QPalette::Active, QPalette::ButtonText));
        pintor.drawText(retangulo, kFlagsLegenda, legenda);
    } else {
        // Disabled captions take their colours from the Active group, like enabled ones. The light
        // copy offset by one pixel, with the dark copy drawn over it in place, gives the embossed
        // look.
        pintor.setPen(paleta.color(QPalette::Active, QPalette::Light));
        pintor.drawText(retangulo.translated(1, 1), kFlagsLegenda, legenda);
        pintor.setPen(paleta.color(QPalette::Active, QPalette::Dark));
        pintor.drawText(retangulo, kFlagsLegenda, legenda);
    }
    pintor.restore();
}
