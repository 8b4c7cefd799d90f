/*
 * Turns database values into the text shown in plain fields and into whole numbers. Decimal values
 * are checked before the general type switch.
 */
#include "check/TextoCampo.h"

#include "platform/db/Decimal.h"

#include <QDateTime>
#include <cmath>

QString textoCampo(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    if (valor.canConvert<Decimal>() && valor.metaType() == QMetaType::fromType<Decimal>()) {
        QString texto = valor.value<Decimal>().toString();
        // Zeros are trimmed only after a point: "12.500" becomes "12,5" and "3.000" becomes "3",
        // while "100" stays whole.
        if (texto.contains('.')) {
            while (texto.endsWith('0'))
                texto.chop(1);
            if (texto.endsWith('.'))
                texto.chop(1);
        }
        return texto.replace('.', ',');
    }
    switch (valor.metaType().id()) {
    // Up to 15 significant digits, with a comma for the point.
    case QMetaType::Double: return QString::number(valor.toDouble(), 'g', 15).replace('.', ',');
    case QMetaType::QDateTime: return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default: return valor.toString();
    }
}

qint64 inteiroCampo(const QVariant& valor)
{
    // Truncation goes toward zero: 2.7 gives 2 and -2.7 gives -2.
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return static_cast<qint64>(std::trunc(valor.value<Decimal>().toDouble()));
    return static_cast<qint64>(std::trunc(valor.toDouble()));
}
