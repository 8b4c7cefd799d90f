#pragma once
#include "routines/Texto.h"

#include <QKeyEvent>

// Whether a numeric field takes the key: digits and backspace do; other typed characters are dropped, and keys
// without text (arrows, Tab, Enter) pass.
inline bool teclaNumericaAceita(const QKeyEvent* event)
{
    if (event->text().isEmpty() || event->key() == Qt::Key_Backspace)
        return true;
    QChar tecla = event->text().front();
    filtraTeclaNumerica(tecla, false);
    return !tecla.isNull();
}
