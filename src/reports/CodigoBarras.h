#pragma once
#include <QString>
#include <QVector>

// One dark bar of a barcode, as fractions of the symbol's width (from its first bar to the end of its last).
struct Barra {
    double inicio = 0;
    double largura = 0;
};

// The bars of the Code-128 symbol of `valor` (digits in pairs go in code set C, as in the NF-e access key).
// Raises ERelatorio when the value cannot be encoded.
QVector<Barra> barrasCode128(const QString& valor);
