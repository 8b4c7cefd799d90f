// Values handed to setValue are stored in the field's type, cut to size and rescaled, or refused naming the field.
#include "RecordSetFields.h"
#include "platform/dataset/RecordSetError.h"

#include <gtest/gtest.h>

namespace {

// One conversion case: the field, the value handed to setValue, and the value expected back after
// post.
struct Stored {
    const char* what;
    FieldDef field;
    QVariant given;
    QVariant expected;   // compared by type and value
};

// Lets gtest name each case by its description.
void PrintTo(const Stored& c, std::ostream* os) { *os << c.what; }

class FieldValues : public ::testing::TestWithParam<Stored> {};

// Each case builds a one-field set, appends, sets, posts and reads the value back. The type is
// checked on its own, so a value stored in the wrong type fails even where QVariant equality would
// accept it.
TEST_P(FieldValues, AreStoredInTheFieldsType)
{
    const Stored& c = GetParam();
    RecordSet set;
    set.addField(c.field);
    set.createDataSet();
    set.append();
    set.setValue(c.field.name, c.given);
    set.post();
    const QVariant stored = set.value(c.field.name);
    EXPECT_EQ(stored.metaType(), c.expected.metaType()) << c.what;
    EXPECT_EQ(stored, c.expected) << c.what;
}

// Builds a Decimal from its unscaled units: dec(30000, 4) is 3,0000 and dec(-1, 2) is -0,01.
QVariant dec(qint64 units, int scale) { return QVariant::fromValue(Decimal(units, scale)); }

// Worked cases: 0.1 at scale 4 is 1000 units. -0.005 at scale 2 rounds away from zero to -0,01.
// 12,3455 rounded to four places is 12,3460, which is 12346 units. An empty string is stored as
// null, while size 0 leaves a text uncut.
INSTANTIATE_TEST_SUITE_P(
    Conversions, FieldValues,
    ::testing::Values(
        Stored{"text longer than its size is cut", textField("PROD_IT", 8), QString("ABCDEFGHIJK"), QString("ABCDEFGH")},
        Stored{"text is cut by characters, accents included", textField("TAM_IT", 2), QString("ÇÃO"), QString("ÇÃ")},
        Stored{"size 0 means unbounded", textField("OBS", 0), QString(300, 'x'), QString(300, 'x')},
        Stored{"memo is never cut", typedField("INFADIC", FieldType::Memo), QString(500, 'y'), QString(500, 'y')},
        Stored{"empty text is null", textField("PADRON_IT", 5), QString(""), QVariant()},
        Stored{"number into text", textField("NUM", 10), 123, QString("123")},
        Stored{"digits into an integer", typedField("QTCONF", FieldType::Integer), QString(" 12 "), QVariant(12)},
        Stored{"whole double into an integer", typedField("QTCONF", FieldType::Integer), 7.0, QVariant(7)},
        Stored{"whole decimal into an integer", typedField("QTCONF", FieldType::Integer), dec(30000, 4), QVariant(3)},
        Stored{"blank text into an integer is null", typedField("QTCONF", FieldType::Integer), QString("  "), QVariant()},
        Stored{"large integer keeps 64 bits", typedField("ID", FieldType::LargeInt), QString("9000000000"),
               QVariant::fromValue(qlonglong(9000000000LL))},
        Stored{"int into a decimal gets the field's scale", decimalField("QTPED_IT", 18, 4), 3, dec(30000, 4)},
        Stored{"double into a decimal is exact at the scale", decimalField("QTPED_IT", 18, 4), 0.1, dec(1000, 4)},
        Stored{"decimal text with a comma", decimalField("VALOR", 18, 2), QString("1234,5"), dec(123450, 2)},
        Stored{"decimal text with a point", decimalField("VALOR", 18, 2), QString("-0.005"), dec(-1, 2)},
        Stored{"extra decimals round half away from zero", decimalField("QTPED_IT", 18, 4), dec(123455, 5),
               dec(12346, 4)},
        Stored{"decimal into a float", typedField("PESO", FieldType::Float), dec(25, 1), QVariant(2.5)},
        Stored{"comma text into a float", typedField("PESO", FieldType::Float), QString("2,25"), QVariant(2.25)},
        Stored{"day/month/year text into a date", typedField("EMISSAO", FieldType::Date), QString("17/05/2024"),
               QVariant(QDate(2024, 5, 17))},
        Stored{"date-time into a date keeps the day", typedField("EMISSAO", FieldType::Date),
               QDateTime(QDate(2024, 5, 17), QTime(23, 59)), QVariant(QDate(2024, 5, 17))},
        Stored{"date into a date-time starts the day", typedField("DATA", FieldType::DateTime), QDate(2024, 5, 17),
               QVariant(QDateTime(QDate(2024, 5, 17), QTime(0, 0)))},
        Stored{"S into a boolean", typedField("ATIVO", FieldType::Boolean), QString("S"), QVariant(true)},
        Stored{"text into a blob", typedField("ZPL", FieldType::Blob), QString("^XA"), QVariant(QByteArray("^XA"))}));

// A value setValue must reject for the field given.
struct Refused {
    const char* what;
    FieldDef field;
    QVariant given;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.what; }

class RefusedValues : public ::testing::TestWithParam<Refused> {};

// The refusal must name the field, and the newly appended row must keep the field null, so no part
// of the refused value is stored.
TEST_P(RefusedValues, ThrowNamingTheFieldAndKeepTheOldValue)
{
    const Refused& c = GetParam();
    RecordSet set;
    set.addField(c.field);
    set.createDataSet();
    set.append();
    try {
        set.setValue(c.field.name, c.given);
        // FAIL() ends the test here, so reaching it means the value was accepted.
        FAIL() << c.what << ": no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.field.name)) << c.what << ": " << e.what();
    }
    EXPECT_TRUE(set.isNull(c.field.name)) << c.what;
}

// Worked limits: VALOR(10,2) has 10 digits in all, while 123456789 at scale 2 needs 11. 1e15 at
// scale 4 needs 20 digits, past the 18 allowed even though the precision is 20. 31/02/2024 is no
// real day.
INSTANTIATE_TEST_SUITE_P(
    Conversions, RefusedValues,
    ::testing::Values(
        Refused{"letters into an integer", typedField("QTCONF", FieldType::Integer), QString("12a")},
        Refused{"fraction into an integer", typedField("QTCONF", FieldType::Integer), 2.5},
        Refused{"beyond 32 bits into an integer", typedField("QTCONF", FieldType::Integer), qlonglong(3000000000LL)},
        Refused{"letters into a decimal", decimalField("QTPED_IT", 18, 4), QString("dois")},
        Refused{"too many digits for the precision", decimalField("VALOR", 10, 2), QString("123456789")},
        Refused{"beyond 18 digits at the scale", decimalField("QTPED_IT", 20, 4), 1e15},
        Refused{"not a date", typedField("EMISSAO", FieldType::Date), QString("31/02/2024")},
        Refused{"not a boolean", typedField("ATIVO", FieldType::Boolean), QString("talvez")},
        Refused{"a value into a nested set", nestedField("ITENS", {textField("CODIGO", 60)}), QString("x")}));

// A required field that is null or empty text blocks post. The row stays in Insert and is not
// counted, and its other values survive until a later post succeeds.
TEST(RequiredFields, AreCheckedOnPostAndTheRowStaysInEditing)
{
    RecordSet items;
    buildItemList(items);
    items.append();
    items.setValue("DESC_PR", "TENIS");
    try {
        items.post();
        FAIL() << "post without PROD_IT";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("PROD_IT")) << e.what();
    }
    // A failed post neither adds the row nor leaves edit mode, so the caller can fix the value and
    // post again.
    EXPECT_EQ(items.state(), RecordSet::State::Insert);
    EXPECT_EQ(items.recordCount(), 0);
    items.setValue("PROD_IT", "");   // an empty text is no value either
    EXPECT_THROW(items.post(), RecordSetError);
    items.setValue("PROD_IT", "P1");
    items.post();
    EXPECT_EQ(items.recordCount(), 1);
    // DESC_PR, set before the two failed posts, is still there.
    EXPECT_EQ(items.asString("DESC_PR"), "TENIS");
}

TEST(Reading, TextFollowsTheWorkstationsWriting)
{
    RecordSet set;
    set.addField(decimalField("QTPED_IT", 18, 4));
    set.addField(typedField("EMISSAO", FieldType::Date));
    set.addField(typedField("DTRECIBO", FieldType::DateTime));
    set.addField(typedField("PESO", FieldType::Float));
    set.addField(typedField("QTCONF", FieldType::Integer));
    set.createDataSet();
    // Only four values are given for five fields, so QTCONF stays null.
    set.appendRecord({3, QDate(2024, 5, 7), QDateTime(QDate(2024, 5, 17), QTime(14, 3, 22)), 2.5});
    // The integer 3 was stored at the field's scale of 4, so it reads with four decimals after a
    // comma.
    EXPECT_EQ(set.asString("QTPED_IT"), "3,0000");
    EXPECT_EQ(set.asString("EMISSAO"), "07/05/2024");
    EXPECT_EQ(set.asString("DTRECIBO"), "17/05/2024 14:03:22");
    EXPECT_EQ(set.asString("PESO"), "2,5");
    EXPECT_EQ(set.asString("QTCONF"), "");
    EXPECT_EQ(set.asInteger("QTCONF"), 0);              // an empty counter reads as 0
    EXPECT_EQ(set.asInteger("QTPED_IT"), 3);
    // Equality holds across scales here: 3,0000 compares equal to Decimal(3, 0).
    EXPECT_EQ(set.asDecimal("QTPED_IT"), Decimal(3, 0));
    EXPECT_THROW(set.value("NAO_EXISTE"), RecordSetError);
}

TEST(Editing, AFailedAppendRecordLeavesNoHalfRow)
{
    RecordSet items;
    buildItemList(items);
    // "muitos" cannot go into the quantity field. The throw must undo the append, leaving Browse
    // state and no row rather than a half-filled insert.
    EXPECT_THROW(items.appendRecord({"P1", "PAD", "38", "muitos"}), RecordSetError);
    EXPECT_EQ(items.state(), RecordSet::State::Browse);
    EXPECT_EQ(items.recordCount(), 0);
}

} // namespace
