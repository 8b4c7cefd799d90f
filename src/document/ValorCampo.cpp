/*
 * Converts column values to numbers, integers or date-times, giving 0 or an invalid date-time when
 * the value is null or cannot be read.
 */
#include "document/ValorCampo.h"

#include "platform/dataset/FieldText.h"
#include "platform/db/Decimal.h"

double comoNumero(const QVariant& valor)
{
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>().toDouble();
    bool ok = false;
    const int tipo = valor.metaType().id();
    // Text columns holding a number are read as the C locale writes it; numeric columns as they are.
    const double numero = tipo == QMetaType::QString || tipo == QMetaType::QByteArray
                              ? valueText(valor).trimmed().toDouble(&ok)
                              : valor.toDouble(&ok);
    return ok ? numero : 0.0;
}

int comoInteiro(const QVariant& valor)
{
    const double numero = comoNumero(valor);
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2; anything outside the int range, or
    // NaN, gives 0.
    return numero > -2147483648.0 && numero < 2147483648.0 ? static_cast<int>(numero) : 0;
}

QDateTime comoDataHora(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    if (valor.metaType().id() == QMetaType::QDate)
        return valor.toDate().startOfDay();
    return valor.toDateTime();
}
