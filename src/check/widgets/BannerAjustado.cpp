/*
 * Draws a label's text, centered and word-wrapped, at the largest pixel size between the starting
 * and the minimum size that fits the contents less a margin. When no size fits, it wraps anywhere
 * at the minimum size and records whether that fits. Painting and both queries recompute the fit
 * each time they are called, so they always agree with the current text and size.
 */
#include "check/widgets/BannerAjustado.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kMargem = 4;

} // namespace

BannerAjustado::BannerAjustado(int pixels, int minimo, QWidget* parent) : QLabel(parent), m_pixels(pixels), m_minimo(minimo)
{
    QFont fonte = font();
    fonte.setPixelSize(pixels);
    setFont(fonte);
}

// One starting-size line plus the margins above and below.
QSize BannerAjustado::sizeHint() const { return {200, m_pixels + 2 * kMargem}; }

QSize BannerAjustado::minimumSizeHint() const { return {100, m_minimo + 2 * kMargem}; }

BannerAjustado::Ajuste BannerAjustado::ajustar() const
{
    const QRect area = contentsRect().adjusted(kMargem, kMargem, -kMargem, -kMargem);
    Ajuste ajuste{font(), int(Qt::AlignCenter | Qt::TextWordWrap), true};
    // With empty text or no room, the starting size is kept and the text counts as fitting.
    if (text().isEmpty() || area.isEmpty())
        return ajuste;
    // Tries sizes from largest to smallest. Starting at 40 with a minimum of 20, 40 is tried first
    // and 20 last; the first size whose wrapped bounds fit both ways wins.
    for (int pixels = m_pixels; pixels >= m_minimo; --pixels) {
        ajuste.fonte.setPixelSize(pixels);
        const QRect ocupado = QFontMetrics(ajuste.fonte).boundingRect(area, ajuste.opcoes, text());
        if (ocupado.width() <= area.width() && ocupado.height() <= area.height())
            return ajuste;
    }
    // Still too long at the smallest size (a path without blanks): broken anywhere rather than cut off.
    ajuste.opcoes = int(Qt::AlignCenter | Qt::TextWrapAnywhere);
    const QRect ocupado = QFontMetrics(ajuste.fonte).boundingRect(area, ajuste.opcoes, text());
    // False means even character wrapping at the minimum size overflows, and the text is drawn
    // clipped.
    ajuste.cabe = ocupado.width() <= area.width() && ocupado.height() <= area.height();
    return ajuste;
}

int BannerAjustado::pixelsDoTexto() const { return ajustar().fonte.pixelSize(); }

bool BannerAjustado::cabeInteiro() const { return ajustar().cabe; }

void BannerAjustado::paintEvent(QPaintEvent*)
{
    // The background is the widget's own (auto-filled from the palette); only the text is drawn here.
    const Ajuste ajuste = ajustar();
    QPainter pintor(this);
    pintor.setFont(ajuste.fonte);
    pintor.setPen(palette().color(QPalette::WindowText));
    pintor.drawText(contentsRect().adjusted(kMargem, kMargem, -kMargem, -kMargem), ajuste.opcoes, text());
}
