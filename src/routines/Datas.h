#pragma once
#include <QDate>
#include <QDateTime>

// The day of `data` at hora:minuto:segundo and no fraction, for date-range filters (0, 0, 0 for the first instant of
// the day, 23, 59, 59 for its last second). Throws std::out_of_range for a time of day that does not exist.
QDateTime dataHoraSQL(const QDateTime& data, int hora, int minuto, int segundo);

// The date itself, or the Monday after it when it falls on a Saturday or a Sunday.
QDate proximoDiaUtil(const QDate& data);
