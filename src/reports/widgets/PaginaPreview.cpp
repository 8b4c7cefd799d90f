/*
 * Draws one prepared page scaled from millimetres to screen pixels and maps a double click back to
 * the item under the cursor. mostrar keeps a non-owning pointer to the page, resizes the widget to
 * fit it and repaints, so the caller must keep the page alive while it is shown.
 */
#include "reports/widgets/PaginaPreview.h"

#include "reports/DesenhoRelatorio.h"

#include <QMouseEvent>
#include <QPainter>

PaginaPreview::PaginaPreview(QWidget* parent) : QWidget(parent) {}

double PaginaPreview::pixelsPorMm() const
{
    // 25.4 mm per inch: at 96 logical dpi and zoom 1, one millimetre is about 3.78 pixels.
    return m_zoom * logicalDpiX() / 25.4;
}

void PaginaPreview::mostrar(const PaginaPreparada* pagina, double zoom, int destaque)
{
    m_pagina = pagina;
    m_zoom = zoom;
    m_destaque = destaque;
    setFixedSize(sizeHint());
    update();
}

QSize PaginaPreview::sizeHint() const
{
    if (!m_pagina)
        return {1, 1};
    // Rounded up so the whole sheet fits: a 210 mm width at 96 dpi and zoom 0.6 gives ceil(476.2)
    // = 477 pixels.
    return {int(std::ceil(m_pagina->tamanho.width() * pixelsPorMm())), int(std::ceil(m_pagina->tamanho.height() * pixelsPorMm()))};
}

void PaginaPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_pagina)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    // The highlight is filled before the page is drawn, so it sits underneath the item and the
    // item stays readable.
    if (m_destaque >= 0 && m_destaque < m_pagina->itens.size()) {
        const QRectF a = m_pagina->itens[m_destaque].area;
        const double f = pixelsPorMm();
        p.fillRect(QRectF(a.x() * f, a.y() * f, a.width() * f, a.height() * f), QColor(255, 230, 0, 160));
    }
    desenharPagina(p, *m_pagina, pixelsPorMm());
}

void PaginaPreview::mouseDoubleClickEvent(QMouseEvent* evento)
{
    if (!m_pagina)
        return;
    // The click is converted back to millimetres, the unit of the item areas; the areas are
    // normalized so one with a negative width or height still contains the point.
    const QPointF mm = evento->position() / pixelsPorMm();
    // The last item drawn is the one on top.
    for (qsizetype i = m_pagina->itens.size() - 1; i >= 0; --i)
        if (m_pagina->itens[i].area.normalized().contains(mm)) {
            emit itemDuploClique(int(i));
            return;
        }
    emit itemDuploClique(-1);
}
