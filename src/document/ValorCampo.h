#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Reading column values the way the document builder needs them, whatever type the column has (their text is
// valueText's, platform/dataset/FieldText.h).

double comoNumero(const QVariant& valor);       // null or not a number: 0
int comoInteiro(const QVariant& valor);         // null or not a number: 0
QDateTime comoDataHora(const QVariant& valor);  // null: an invalid date-time
