/*
 * Tests the fixed-point Decimal: an integer count of units plus a scale, so 1.25 is 125 units at
 * scale 2. Parsing accepts only plain digits with an optional sign and point, and printing shows
 * every digit of the scale. Arithmetic and comparison line up the scales exactly and throw rather
 * than wrap, fromDouble and rescaled round half away from zero, and the value can be carried in a
 * QVariant.
 */
#include "DecimalPrinter.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

// Throws on text that does not parse, so a mistyped literal fails the test instead of becoming a
// value.
Decimal dec(const char* text)
{
    const auto d = Decimal::parse(QString::fromLatin1(text));
    if (!d)
        throw std::invalid_argument(text);
    return *d;
}

struct ParseCase {
    const char* text;
    bool valid;
    qint64 units;
    int scale;
};

TEST(DbDecimal, ParsesPlainTextOnly)
{
    // Leading zeros are allowed, and the two ends of the 64-bit units range at scale 4 are
    // accepted. Commas, exponents, whitespace, a bare sign or point and a second point are all
    // rejected.
    const ParseCase cases[] = {
        {"-123.4500", true, -1234500, 4},
        {"0", true, 0, 0},
        {"+7.", true, 7, 0},
        {".5", true, 5, 1},
        {"922337203685477.5807", true, std::numeric_limits<qint64>::max(), 4},
        {"-922337203685477.5808", true, std::numeric_limits<qint64>::min(), 4},
        {"000000000000000000001.25", true, 125, 2},
        {"922337203685477.5808", false, 0, 0},     // one unit past the 64-bit range
        {"0.0000000000000000001", false, 0, 0},    // 19 digits after the point
        {"1,5", false, 0, 0},
        {"1e3", false, 0, 0},
        {" 1", false, 0, 0},
        {"", false, 0, 0},
        {"-", false, 0, 0},
        {".", false, 0, 0},
        {"1.2.3", false, 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Decimal::parse(QString::fromLatin1(c.text));
        // ASSERT keeps the test from dereferencing an empty optional.
        ASSERT_EQ(d.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(d->units(), c.units);
            EXPECT_EQ(d->scale(), c.scale);
        }
    }
}

TEST(DbDecimal, PrintsExactlyItsScale)
{
    EXPECT_EQ(Decimal(-1234500, 4).toString(), "-123.4500");
    // Five units at scale 3 are padded to "0.005", and the minus sign is kept when the integer
    // part is zero.
    EXPECT_EQ(Decimal(5, 3).toString(), "0.005");
    EXPECT_EQ(Decimal(-5, 3).toString(), "-0.005");
    EXPECT_EQ(Decimal(42, 0).toString(), "42");
    // The smallest units value prints in full.
    EXPECT_EQ(Decimal(std::numeric_limits<qint64>::min(), 4).toString(), "-922337203685477.5808");
    EXPECT_EQ(Decimal().toString(), "0");
}

TEST(DbDecimal, AddsAndComparesExactlyAcrossScales)
{
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ((dec("0.1") + dec("0.2")).toString(), "0.3");
    EXPECT_EQ((dec("1.5") + dec("0.25")).toString(), "1.75");
    // The result takes the larger scale, 4, so 1 becomes 1.0000 before the subtraction.
    EXPECT_EQ((dec("1") - dec("0.0001")).toString(), "0.9999");
    // Equality compares values, so the scale does not matter.
    EXPECT_EQ(dec("1.5"), dec("1.50"));
    EXPECT_NE(dec("1.5"), dec("1.51"));
    EXPECT_LT(dec("-0.01"), dec("0"));
    EXPECT_LT(dec("99999999999999.9999"), dec("100000000000000"));
    EXPECT_GT(dec("0.10"), dec("0.09"));
    EXPECT_LE(dec("2"), dec("2.000"));
    EXPECT_GE(dec("2"), dec("1.999"));
    EXPECT_TRUE(dec("0.000").isZero());
}

TEST(DbDecimal, OverflowIsAnErrorNotAWrongValue)
{
    const Decimal max(std::numeric_limits<qint64>::max(), 0);
    EXPECT_THROW(max + Decimal(1, 0), std::overflow_error);
    EXPECT_THROW(Decimal(std::numeric_limits<qint64>::min(), 0) - Decimal(1, 0), std::overflow_error);
    // Raising the scale by one multiplies the units by 10, which overflows the maximum.
    EXPECT_THROW(max.rescaled(1), std::overflow_error);
    EXPECT_THROW(Decimal::fromDouble(1e300, 2), std::overflow_error);
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN(), 2), std::overflow_error);
    // A scale of 19 is refused, matching the parse limit of 18 digits after the point.
    EXPECT_THROW(Decimal(1, 19), std::invalid_argument);
}

TEST(DbDecimal, RoundsHalfAwayFromZero)
{
    struct Case { double value; int scale; const char* expected; };
    const Case cases[] = {
        {2.675, 2, "2.68"},    // the double is just below 2.675; its shortest text is what the operator typed
        {-2.675, 2, "-2.68"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.1 + 0.2, 2, "0.30"},
        {1.005, 2, "1.01"},
        {123456789.123456, 4, "123456789.1235"},
        {0.0, 3, "0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Decimal::fromDouble(c.value, c.scale).toString(), c.expected);
    }
    // Half of the dropped digit rounds away from zero in both signs: 1.245 becomes 1.25 and -1.245
    // becomes -1.25.
    EXPECT_EQ(dec("1.245").rescaled(2).toString(), "1.25");
    EXPECT_EQ(dec("-1.245").rescaled(2).toString(), "-1.25");
    EXPECT_EQ(dec("1.244").rescaled(2).toString(), "1.24");
    // Widening the scale only pads with zeros.
    EXPECT_EQ(dec("1.2").rescaled(4).toString(), "1.2000");
}

TEST(DbDecimal, TravelsInQVariant)
{
    const QVariant v = QVariant::fromValue(dec("12.50"));
    EXPECT_EQ(v.value<Decimal>(), dec("12.5"));
    // As text, the variant keeps the value's own scale, "12.50".
    EXPECT_EQ(v.toString(), "12.50");
    EXPECT_DOUBLE_EQ(v.toDouble(), 12.5);
    // Variants holding 12.50 and 12.500 compare equal.
    EXPECT_EQ(v, QVariant::fromValue(dec("12.500")));
}

} // namespace
