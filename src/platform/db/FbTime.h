#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <firebird/Interface.h>

// The engine's date and time units: days since 1858-11-17 and 1/10000 s since midnight.

inline QDate dateFromFb(ISC_DATE days)
{
    return QDate::fromJulianDay(qint64(days) + 2400001);
}

inline ISC_DATE dateToFb(QDate date)
{
    return ISC_DATE(date.toJulianDay() - 2400001);
}

inline QTime timeFromFb(ISC_TIME units)
{
    return QTime::fromMSecsSinceStartOfDay(int(units / 10));
}

inline ISC_TIME timeToFb(QTime time)
{
    return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}

// Timestamps carry no zone: they are the station's local time.
inline QDateTime dateTimeFromFb(const ISC_TIMESTAMP& ts)
{
    return QDateTime(dateFromFb(ts.timestamp_date), timeFromFb(ts.timestamp_time));
}

inline ISC_TIMESTAMP dateTimeToFb(const QDateTime& value)
{
    const QDateTime local = value.toLocalTime();
    return ISC_TIMESTAMP{dateToFb(local.date()), timeToFb(local.time())};
}
