/*
 * Tests `dataHoraSQL`, which keeps the date, replaces the time with the given hour, minute and
 * second at zero milliseconds, and throws `std::out_of_range` for a part outside its range. Also
 * tests `proximoDiaUtil`, which returns weekdays unchanged and moves Saturday and Sunday to the
 * following Monday.
 */
#include "routines/Datas.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(DataHoraSQL, TrocaAHoraDoDia)
{
    // The 456 milliseconds here check that the time is fully replaced, not just the hours, minutes
    // and seconds.
    const QDateTime agora(QDate(2024, 3, 15), QTime(14, 27, 33, 456));
    EXPECT_EQ(dataHoraSQL(agora, 0, 0, 0), QDateTime(QDate(2024, 3, 15), QTime(0, 0, 0, 0)));
    EXPECT_EQ(dataHoraSQL(agora, 23, 59, 59), QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59, 0)));
    EXPECT_EQ(dataHoraSQL(agora, 23, 59, 59).time().msec(), 0);
    EXPECT_THROW(dataHoraSQL(agora, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(dataHoraSQL(agora, 10, 60, 0), std::out_of_range);
    EXPECT_THROW(dataHoraSQL(agora, -1, 0, 0), std::out_of_range);
}

TEST(ProximoDiaUtil, FimDeSemanaVaiParaSegunda)
{
    // 2024-03-11 is a Monday.
    const QDate segunda(2024, 3, 11);
    for (int dia = 0; dia < 5; ++dia)
        EXPECT_EQ(proximoDiaUtil(segunda.addDays(dia)), segunda.addDays(dia));
    EXPECT_EQ(proximoDiaUtil(QDate(2024, 3, 16)), QDate(2024, 3, 18));   // Saturday
    EXPECT_EQ(proximoDiaUtil(QDate(2024, 3, 17)), QDate(2024, 3, 18));   // Sunday
    // 2023-12-30 is a Saturday, so the result crosses into the next year.
    EXPECT_EQ(proximoDiaUtil(QDate(2023, 12, 30)), QDate(2024, 1, 1));   // across the year
}

} // namespace
