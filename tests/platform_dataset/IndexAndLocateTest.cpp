// Index order, re-sorting on post with the cursor following the row, and locate through the index order.
#include "RecordSetFields.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QStringList column(RecordSet& set, const QString& field)
{
    QStringList values;
    for (int r = 0; r < set.recordCount(); ++r)
        values << set.textAt(r, set.fieldIndex(field));
    return values;
}

class ItemList : public ::testing::Test {
protected:
    void SetUp() override { buildItemList(items); }

    void add(const char* prod, const char* padron, const char* tam, int qtped, const char* conferido,
             const char* desc = "")
    {
        items.appendRecord({prod, padron, tam, qtped, desc, QVariant(), conferido});
    }

    // One accepted unit box, as the check screen counts it.
    bool scan(const char* prod, const char* padron, const char* tam)
    {
        if (!items.locate("PROD_IT;PADRON_IT;TAM_IT;CONFERIDO", {prod, padron, tam, "N"}, RecordSet::CaseInsensitive))
            return false;
        items.edit();
        items.setValue("QTCONF", items.asInteger("QTCONF") + 1);
        if (items.asInteger("QTCONF") == items.asInteger("QTPED_IT"))
            items.setValue("CONFERIDO", "S");
        items.post();
        return true;
    }

    RecordSet items;
};

TEST_F(ItemList, IndexOrdersNullsFirstAndKeepsAppendOrderAmongEquals)
{
    add("P2", "A", "38", 1, "N", "first P2");
    add("P1", "B", "40", 1, "N", "P1 B");
    add("P1", "", "40", 1, "N", "P1 without padron");
    add("P2", "A", "38", 1, "N", "second P2");
    add("P1", "A", "39", 1, "N", "P1 A");
    EXPECT_EQ(column(items, "DESC_PR"),
              QStringList({"P1 without padron", "P1 A", "P1 B", "first P2", "second P2"}));
    // Codes differing only in case stay together (lower case first) instead of being split by other codes.
    add("P1B", "A", "38", 1, "N", "P1B");
    add("P1b", "A", "38", 1, "N", "P1b");
    add("P1c", "A", "38", 1, "N", "P1c");
    EXPECT_EQ(column(items, "PROD_IT").mid(3, 3), QStringList({"P1b", "P1B", "P1c"}));
    // Without an index the rows come in append order.
    items.setIndexFieldNames("");
    EXPECT_EQ(column(items, "DESC_PR").first(), "first P2");
}

TEST_F(ItemList, PostReSortsAndTheCursorFollowsThePostedRow)
{
    add("P1", "A", "38", 2, "N", "one");
    add("P1", "A", "39", 2, "N", "two");
    add("P1", "A", "40", 2, "N", "three");
    items.first();
    ASSERT_EQ(items.asString("DESC_PR"), "one");
    QSignalSpy moved(&items, &RecordSet::cursorMoved);

    items.edit();
    items.setValue("TAM_IT", "41");
    items.post();
    EXPECT_EQ(column(items, "DESC_PR"), QStringList({"two", "three", "one"}));
    EXPECT_EQ(items.recNo(), 3);
    EXPECT_EQ(items.asString("DESC_PR"), "one");
    EXPECT_GE(moved.count(), 1);

    // A row whose key did not change keeps its place among equal keys, even when it was edited last.
    add("P1", "A", "39", 2, "N", "two again");
    items.locate("DESC_PR", {"two"});
    items.edit();
    items.setValue("QTCONF", 1);
    items.post();
    EXPECT_EQ(column(items, "DESC_PR"), QStringList({"two", "two again", "three", "one"}));
    EXPECT_EQ(items.recNo(), 1);
}

TEST_F(ItemList, ChangingTheIndexKeepsTheCursorOnItsRow)
{
    add("P3", "A", "38", 1, "N", "x");
    add("P1", "A", "38", 1, "N", "y");
    add("P2", "A", "38", 1, "N", "z");
    items.locate("DESC_PR", {"z"});
    EXPECT_EQ(items.recNo(), 2);
    items.setIndexFieldNames("DESC_PR");
    EXPECT_EQ(items.recNo(), 3);
    EXPECT_EQ(items.asString("PROD_IT"), "P2");
    EXPECT_THROW(items.setIndexFieldNames("PROD_IT;NAO_EXISTE"), std::runtime_error);
    EXPECT_EQ(items.indexFieldNames(), "DESC_PR");
}

TEST_F(ItemList, ScansFillTheFirstIncompleteRowInIndexOrderWhateverTheCase)
{
    add("P1", "PAD", "38", 1, "S", "done before");     // complete: never matched by a scan
    add("P2", "PAD", "38", 1, "N", "other product");
    add("P1", "PAD", "38", 1, "N", "first open");
    add("P1", "PAD", "38", 2, "N", "second open");

    ASSERT_TRUE(scan("p1", "pad", "38"));
    EXPECT_EQ(items.asString("DESC_PR"), "first open");
    EXPECT_EQ(items.asString("CONFERIDO"), "S");
    // The completed row moved behind the open one; the cursor went with it.
    EXPECT_EQ(column(items, "DESC_PR"), QStringList({"second open", "done before", "first open", "other product"}));
    EXPECT_EQ(items.recNo(), 3);

    ASSERT_TRUE(scan("P1", "Pad", "38"));
    EXPECT_EQ(items.asString("DESC_PR"), "second open");
    EXPECT_EQ(items.asInteger("QTCONF"), 1);
    ASSERT_TRUE(scan("P1", "PAD", "38"));
    EXPECT_EQ(items.asString("CONFERIDO"), "S");
    // Over-scanning: every row of the combination is complete.
    const int before = items.recNo();
    EXPECT_FALSE(scan("P1", "PAD", "38"));
    EXPECT_EQ(items.recNo(), before);
}

TEST_F(ItemList, LocateOptions)
{
    add("ABCDEFGH", "A", "38", 1, "N", "TÊNIS CORRIDA");
    add("P2", "A", "38", 1, "N", "SANDÁLIA");

    EXPECT_FALSE(items.locate("DESC_PR", {"tênis corrida"}));
    EXPECT_TRUE(items.locate("DESC_PR", {"tênis corrida"}, RecordSet::CaseInsensitive));
    EXPECT_FALSE(items.locate("DESC_PR", {"SAND"}));
    EXPECT_TRUE(items.locate("DESC_PR", {"sand"}, RecordSet::CaseInsensitive | RecordSet::PartialKey));
    EXPECT_EQ(items.asString("PROD_IT"), "P2");
    // A longer key is not cut to the field's size: it cannot match.
    EXPECT_FALSE(items.locate("PROD_IT", {"ABCDEFGHIJ"}));
    EXPECT_EQ(items.asString("PROD_IT"), "P2");
    // Keys are converted to the field's type.
    EXPECT_TRUE(items.locate("QTPED_IT;PROD_IT", {"1,0", "abcdefgh"}, RecordSet::CaseInsensitive));
    EXPECT_EQ(items.asString("PROD_IT"), "ABCDEFGH");
    // An empty key finds the null value.
    EXPECT_TRUE(items.locate("QTCONF", {QVariant()}));
}

TEST_F(ItemList, MovingOrLocatingPostsThePendingEdit)
{
    add("P1", "A", "38", 1, "N");
    add("P2", "A", "38", 1, "N");
    items.first();
    items.edit();
    items.setValue("PROD_IT", "P9");
    EXPECT_TRUE(items.locate("PROD_IT", {"P2"}));
    EXPECT_EQ(items.state(), RecordSet::State::Browse);
    EXPECT_EQ(column(items, "PROD_IT"), QStringList({"P2", "P9"}));
}

} // namespace
