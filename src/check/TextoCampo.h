#pragma once
#include <QVariant>

// A database value as the screen shows it in a plain field: decimals without trailing zeros and with the
// workstation's decimal comma, date-times as day/month/year hours:minutes:seconds, null as the empty text.
QString textoCampo(const QVariant& valor);

// The whole part of a database number (decimals truncated); null gives 0.
qint64 inteiroCampo(const QVariant& valor);
