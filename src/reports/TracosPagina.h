#pragma once
#include <QLineF>
#include <QPointF>
#include <QVector>

#include <array>
#include <map>
#include <set>

// A page's straight lines (frames of cells, rules), in millimetres, gathered by width to be drawn together at the
// end: neighbouring cells share their borders, and each shared border is kept once.
class TracosPagina {
public:
    void adicionar(double espessura, QPointF a, QPointF b);

    // The lines by width in hundredths of a millimetre, thinnest first.
    const std::map<int, QVector<QLineF>>& porEspessura() const { return m_linhas; }

private:
    std::set<std::array<int, 5>> m_vistos;
    std::map<int, QVector<QLineF>> m_linhas;
};
