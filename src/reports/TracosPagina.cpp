/*
 * Collects a page's line segments by width, each segment stored once.
 */
#include "reports/TracosPagina.h"

#include <cmath>

void TracosPagina::adicionar(double espessura, QPointF a, QPointF b)
{
    const auto centesimos = [](double mm) { return int(std::lround(mm * 100)); };
    // Endpoints are ordered by x, then y, so a segment drawn either way round gets one key.
    if (b.x() < a.x() || (b.x() == a.x() && b.y() < a.y()))
        std::swap(a, b);
    // The key is in hundredths of a millimetre, so borders differing only by rounding noise count
    // as the same line.
    const std::array<int, 5> chave{centesimos(espessura), centesimos(a.x()), centesimos(a.y()), centesimos(b.x()),
                                   centesimos(b.y())};
    if (m_vistos.insert(chave).second)
        m_linhas[chave[0]].append(QLineF(a, b));
}
