// The grid model shows a record set's visible rows in index order and follows every change.
#include "RecordSetFields.h"
#include "platform/dataset/RecordSetModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class ItemGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        buildItemList(items);
        // Rows go in as P2 then P1. QTPED_IT is given as an int once and as the text "1,5" once,
        // and both become Decimals.
        items.appendRecord({"P2", "A", "38", 2, "SAPATO", QVariant(), "N"});
        items.appendRecord({"P1", "A", "38", "1,5", "TENIS", QVariant(), "N"});
        model.setRecordSet(&items);
    }

    // Finds the column by its header text and returns "<no column>" when no header matches.
    QString cell(int row, const char* field) const
    {
        for (int c = 0; c < model.columnCount(); ++c) {
            if (model.headerData(c, Qt::Horizontal).toString() == field)
                return model.index(row, c).data().toString();
        }
        return "<no column>";
    }

    RecordSet items;
    RecordSetModel model;
    // Checks the model's consistency on every signal and stops the test at the first violation.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ItemGrid, ShowsRowsInIndexOrderAsText)
{
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 7);
    // Row 0 is P1 even though it was appended second, because the grid follows the index order.
    EXPECT_EQ(cell(0, "PROD_IT"), "P1");
    EXPECT_EQ(cell(0, "QTPED_IT"), "1,5000");
    EXPECT_EQ(cell(0, "QTCONF"), "");
    // Column 3 is QTPED_IT; Qt::UserRole gives the typed value, 1.5, rather than its text.
    const QVariant raw = model.index(0, 3).data(Qt::UserRole);
    EXPECT_EQ(raw.value<Decimal>(), Decimal(15, 1));
    // Cells are read-only.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(ItemGrid, FollowsPostsRemovalsAndFilters)
{
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    items.locate("PROD_IT", {"P1"});
    items.edit();
    items.setValue("PROD_IT", "P3");
    items.setValue("QTCONF", 1);
    items.post();
    // Renaming P1 to P3 moves that row after P2.
    EXPECT_EQ(cell(0, "PROD_IT"), "P2");
    EXPECT_EQ(cell(1, "PROD_IT"), "P3");
    EXPECT_EQ(cell(1, "QTCONF"), "1");

    items.appendRecord({"P0", "A", "38", 1, "BOTA", QVariant(), "N"});
    EXPECT_EQ(model.rowCount(), 3);
    // P0 sorts before the rest, so BOTA is row 0.
    EXPECT_EQ(cell(0, "DESC_PR"), "BOTA");

    // The filter hides P2 once filtering is switched on, which leaves P0 and P3.
    items.setFilter([](const RecordSet& row) { return row.asString("PROD_IT") != "P2"; });
    items.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 2);
    items.remove();
    EXPECT_EQ(model.rowCount(), 1);
    items.close();
    EXPECT_EQ(model.rowCount(), 0);
    // Post, append, filter, remove and close each reset the model at least once.
    EXPECT_GE(resets.count(), 5);
}

TEST_F(ItemGrid, ChosenColumnsWithTitles)
{
    // Two titles for three columns: the third column falls back to its field name as its header.
    model.setColumns({"DESC_PR", "QTPED_IT", "NAO_EXISTE"}, {"Descrição", "Qtde"});
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Descrição");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "NAO_EXISTE");
    // Row 1 is P2 in index order.
    EXPECT_EQ(model.index(1, 0).data().toString(), "SAPATO");
    EXPECT_EQ(model.index(1, 1).data().toString(), "2,0000");
    // Numeric columns are right-aligned.
    EXPECT_EQ(model.index(1, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
    // A column with no matching field shows no data.
    EXPECT_FALSE(model.index(1, 2).data().isValid());
}

TEST(RecordSetModel, ForgetsADestroyedRecordSet)
{
    RecordSetModel model;
    {
        RecordSet set;
        set.addField(textField("A", 1));
        set.createDataSet();
        set.appendRecord({"x"});
        model.setRecordSet(&set);
        EXPECT_EQ(model.rowCount(), 1);
    }
    // Once the set is destroyed, the model reports no rows and no columns.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

} // namespace
