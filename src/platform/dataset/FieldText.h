#pragma once

#include <QString>
#include <QVariant>

// How many decimal digits a Decimal shows: exactly its scale's ("1,5000"), or only the significant ones ("1,5").
enum class DecimalDigits { Scale, Significant };

// The one text of a stored value, as the workstation writes it: decimals with a comma, dates dd/MM/yyyy, date-times
// dd/MM/yyyy hh:mm:ss, times hh:mm:ss; bytes (OCTETS columns, binary blobs) as Windows-1252 text, the database's
// character set; "" for null.
QString valueText(const QVariant& value, DecimalDigits digits = DecimalDigits::Scale);

// The whole part of a stored number (decimals truncated); null gives 0.
qint64 valueWholePart(const QVariant& value);
