#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Reading column values the way the document builder needs them, whatever type the column has.

QString comoTexto(const QVariant& valor);       // null: ""; Decimal in plain form; a blob as Windows-1252 text
double comoNumero(const QVariant& valor);       // null or not a number: 0
int comoInteiro(const QVariant& valor);         // null or not a number: 0
QDateTime comoDataHora(const QVariant& valor);  // null: an invalid date-time
