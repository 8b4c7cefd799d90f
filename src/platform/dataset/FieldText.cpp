/*
 * Turns a stored value into the single display text used across the program. Decimals and floats
 * show a comma as the decimal separator, and dates, times and booleans use fixed formats. A helper
 * can trim a decimal's trailing zeros on request. A second function takes the truncated whole part
 * of a stored number.
 */
#include "platform/dataset/FieldText.h"

#include "platform/db/Decimal.h"
#include "platform/text/Win1252.h"

#include <QDateTime>
#include <cmath>

namespace {

QString decimalText(const Decimal& value, DecimalDigits digits)
{
    QString text = value.toString();
    // Zeros are stripped only when a point is present, so "100" keeps its zeros. "1.5000" becomes
    // "1.5", and "2.000" becomes "2.", which then loses the point.
    if (digits == DecimalDigits::Significant && text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString valueText(const QVariant& value, DecimalDigits digits)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Decimal is a registered user type rather than a built-in QMetaType id, so it is tested
    // before the switch.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return decimalText(value.value<Decimal>(), digits);
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // 15 significant digits in 'g' form: 0.1 gives "0,1", while 1e20 switches to exponent form
        // "1e+20".
        return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return fromWin1252(value.toByteArray());
    default: return value.toString();
    }
}

qint64 valueWholePart(const QVariant& value)
{
    // A Decimal goes through double before truncation. trunc rounds toward zero, so -2.7 gives -2.
    // A null value reads as 0.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return static_cast<qint64>(std::trunc(value.value<Decimal>().toDouble()));
    return static_cast<qint64>(std::trunc(value.toDouble()));
}
