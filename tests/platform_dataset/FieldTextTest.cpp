// The one text of a stored value, the same for the grid, the screen's fields and the document builder.
#include "platform/dataset/FieldText.h"
#include "platform/db/Decimal.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* what;
    QVariant value;
    DecimalDigits digits;
    QString expected;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.what; }

class FieldText : public ::testing::TestWithParam<Caso> {};

TEST_P(FieldText, IsAsTheWorkstationWritesIt)
{
    EXPECT_EQ(valueText(GetParam().value, GetParam().digits), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FieldText,
    ::testing::Values(
        Caso{"null", QVariant(), DecimalDigits::Scale, ""},
        Caso{"decimal with its scale", QVariant::fromValue(Decimal(15000, 4)), DecimalDigits::Scale, "1,5000"},
        Caso{"decimal, significant digits", QVariant::fromValue(Decimal(15000, 4)), DecimalDigits::Significant, "1,5"},
        Caso{"whole decimal, significant digits", QVariant::fromValue(Decimal(80000, 4)), DecimalDigits::Significant, "8"},
        Caso{"date-time", QVariant(QDateTime(QDate(2026, 12, 9), QTime(17, 45, 3))), DecimalDigits::Scale,
             "09/12/2026 17:45:03"},
        // The database's character set is WIN1252: bytes of an OCTETS column or a binary blob read as such.
        Caso{"bytes", QVariant(QByteArray("Cal\xe7\xe3o \x80")), DecimalDigits::Scale, QString::fromUtf8("Calção €")}));

} // namespace
