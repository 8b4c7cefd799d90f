// Live SUM aggregates: exact for decimals, typed by the field, null when nothing is summed, current after every
// post, removal and filter change.
#include "RecordSetFields.h"
#include "platform/dataset/RecordSetError.h"

#include <gtest/gtest.h>

namespace {

// Fails the test, but carries on, when a sum is not held as a Decimal, then returns its value so
// that it can be compared exactly with a Decimal(units, scale).
Decimal decimalOf(const QVariant& v)
{
    EXPECT_EQ(v.metaType(), QMetaType::fromType<Decimal>());
    return v.value<Decimal>();
}

TEST(Aggregates, FollowEveryPostRemovalAndFilterChange)
{
    RecordSet items;
    buildItemList(items);
    // With no rows, both sums are invalid QVariants: a sum over nothing is null, not zero.
    EXPECT_FALSE(items.aggregate("TOT_PEDIDO").isValid());
    EXPECT_FALSE(items.aggregate("TOT_CONFERIDO").isValid());

    items.appendRecord({"P1", "A", "38", 2, "", QVariant(), "N"});
    items.appendRecord({"P2", "A", "38", 3, "", QVariant(), "N"});
    // The order quantities are 2, 3 and the comma text "0,5", so TOT_PEDIDO is 5,5, which is
    // Decimal(55, 1).
    items.appendRecord({"P3", "A", "38", "0,5", "", QVariant(), "N"});
    EXPECT_EQ(decimalOf(items.aggregate("TOT_PEDIDO")), Decimal(55, 1));
    EXPECT_FALSE(items.aggregate("TOT_CONFERIDO").isValid()) << "every count is still empty";

    items.first();
    items.edit();
    items.setValue("QTCONF", 2);
    EXPECT_FALSE(items.aggregate("TOT_CONFERIDO").isValid()) << "an unposted edit does not count";
    items.post();
    const QVariant conferido = items.aggregate("TOT_CONFERIDO");
    // A sum over an integer column comes back as qlonglong, not as a Decimal or a double.
    EXPECT_EQ(conferido.metaType(), QMetaType::fromType<qlonglong>());
    EXPECT_EQ(conferido.toLongLong(), 2);

    items.edit();
    items.setValue("QTCONF", 5);
    // Cancel throws away the 5, so the sum still shows the posted 2.
    items.cancel();
    EXPECT_EQ(items.aggregate("TOT_CONFERIDO").toLongLong(), 2);

    items.next();
    items.edit();
    items.setValue("QTCONF", 1);
    items.setValue("CONFERIDO", "S");
    items.post();
    // The counts are now 2 on P1 and 1 on P2, so the sum is 3.
    EXPECT_EQ(items.aggregate("TOT_CONFERIDO").toLongLong(), 3);

    // The filter keeps only the rows with CONFERIDO "N": P1 (quantity 2, count 2) and P3 (quantity
    // 0,5, no count). P2 is hidden, so the sums become 2,5 and 2.
    items.setFilter([](const RecordSet& row) { return row.asString("CONFERIDO") == "N"; });
    items.setFiltered(true);
    EXPECT_EQ(decimalOf(items.aggregate("TOT_PEDIDO")), Decimal(25, 1));
    EXPECT_EQ(items.aggregate("TOT_CONFERIDO").toLongLong(), 2);

    items.locate("PROD_IT", {"P1"});
    // Removing P1 leaves only P3 visible. Its count is null, so TOT_CONFERIDO goes back to null.
    items.remove();
    EXPECT_EQ(decimalOf(items.aggregate("TOT_PEDIDO")), Decimal(5, 1));
    EXPECT_FALSE(items.aggregate("TOT_CONFERIDO").isValid());

    // Unfiltered, P2 and P3 remain: 3 + 0,5 = 3,5, and P2's count of 1.
    items.setFiltered(false);
    EXPECT_EQ(decimalOf(items.aggregate("TOT_PEDIDO")), Decimal(35, 1));
    EXPECT_EQ(items.aggregate("TOT_CONFERIDO").toLongLong(), 1);

    items.emptyDataSet();
    EXPECT_FALSE(items.aggregate("TOT_PEDIDO").isValid());
}

TEST(Aggregates, DecimalSumsAreExactWhereDoublesDrift)
{
    RecordSet set;
    set.addField(decimalField("VALOR", 18, 2));
    set.addField(typedField("PESO", FieldType::Float));
    // The expression is accepted in lower case and with spaces inside the parentheses.
    set.addAggregate("TOTAL", "sum( valor )");
    set.addAggregate("PESO_TOTAL", "SUM(PESO)");
    set.createDataSet();
    // Ten doubles of 0.1 are added here to show that they miss 1.0, which is the drift the Decimal
    // sum must avoid.
    double drifting = 0.0;
    for (int i = 0; i < 10; ++i) {
        set.appendRecord({0.1, 0.1});
        drifting += 0.1;
    }
    ASSERT_NE(drifting, 1.0);
    EXPECT_EQ(decimalOf(set.aggregate("TOTAL")), Decimal(1, 0));
    // The total keeps VALOR's scale of 2 even though it equals the whole number 1.
    EXPECT_EQ(decimalOf(set.aggregate("TOTAL")).scale(), 2);
    EXPECT_EQ(set.aggregate("PESO_TOTAL").metaType(), QMetaType::fromType<double>());
    EXPECT_DOUBLE_EQ(set.aggregate("PESO_TOTAL").toDouble(), 1.0);
}

TEST(Aggregates, RefuseWhatCannotBeSummed)
{
    RecordSet items;
    // COUNT is refused when it is defined, before any field exists. A SUM over a text field is
    // only refused when it is read.
    EXPECT_THROW(items.addAggregate("X", "COUNT(PROD_IT)"), RecordSetError);
    buildItemList(items);
    items.addAggregate("TEXTO", "SUM(PROD_IT)");
    EXPECT_THROW(items.aggregate("TEXTO"), RecordSetError);
    EXPECT_THROW(items.aggregate("NAO_EXISTE"), RecordSetError);
}

} // namespace
