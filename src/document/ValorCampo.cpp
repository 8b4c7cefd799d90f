#include "document/ValorCampo.h"

#include "platform/db/Decimal.h"
#include "platform/text/Win1252.h"

QString comoTexto(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>().toString();
    if (valor.metaType().id() == QMetaType::QByteArray)
        return fromWin1252(valor.toByteArray());
    return valor.toString();
}

double comoNumero(const QVariant& valor)
{
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>().toDouble();
    bool ok = false;
    const double numero = comoTexto(valor).trimmed().toDouble(&ok);
    return ok ? numero : 0.0;
}

int comoInteiro(const QVariant& valor)
{
    const double numero = comoNumero(valor);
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
