#pragma once
#include "reports/RelatorioPreparado.h"

#include <QList>
#include <QPointF>

class TracosPagina;

// Where a prepared text item puts its borders and its lines on the page, in millimetres: the same for the screen,
// the printer and the program's own PDF writer.

// The item's borders, into the page's lines.
void bordasDoItem(TracosPagina& tracos, const ItemPreparado& item);

// One line of text with something to draw: its index in the item's lines, the baseline's start, and whether it is
// wider than the box (then it is cut at the box's edges instead of running over its neighbours).
struct LinhaPosta
{
    qsizetype indice = 0;
    QPointF origem;
    bool larga = false;
};
QList<LinhaPosta> linhasPostas(const ItemPreparado& item);
