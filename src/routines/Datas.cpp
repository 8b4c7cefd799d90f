/*
 * Small date helpers: building the time bounds of a day for queries, and moving weekend dates to
 * Monday.
 */
#include "routines/Datas.h"

#include <stdexcept>

QDateTime dataHoraSQL(const QDateTime& data, int hora, int minuto, int segundo)
{
    const QTime horario(hora, minuto, segundo);
    // QTime rejects values such as hora 24 or minuto 60, so an impossible time throws instead of
    // producing an invalid date-time.
    if (!horario.isValid())
        throw std::out_of_range(QStringLiteral("Horário inválido: %1:%2:%3").arg(hora).arg(minuto).arg(segundo).toStdString());
    QDateTime resultado = data;
    resultado.setTime(horario);
    return resultado;
}

QDate proximoDiaUtil(const QDate& data)
{
    // Saturday plus 2 days and Sunday plus 1 day both land on Monday.
    switch (data.dayOfWeek()) {
    case Qt::Saturday:
        return data.addDays(2);
    case Qt::Sunday:
        return data.addDays(1);
    default:
        return data;
    }
}
