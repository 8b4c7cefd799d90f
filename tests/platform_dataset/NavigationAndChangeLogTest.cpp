// Cursor movement, removal, the life cycle of a set and its change log.
#include "RecordSetFields.h"
#include "platform/dataset/RecordSetError.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from an active, empty set with two text fields, CODIGO and MSG.
class Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.addField(textField("CODIGO", 20));
        set.addField(textField("MSG", 200));
        set.createDataSet();
    }

    // Walks from first to eof. The cursor stays on the last row, so recNo is unchanged after a
    // walk that ends on the last row.
    QStringList walk()
    {
        QStringList seen;
        for (set.first(); !set.eof(); set.next())
            seen << set.asString("CODIGO");
        return seen;
    }

    RecordSet set;
};

TEST_F(Messages, WalkingAndRemovingKeepTheCursorInsideTheRows)
{
    // An empty set is at bof and eof together, at recNo 0, and has nothing to remove.
    EXPECT_TRUE(set.bof());
    EXPECT_TRUE(set.eof());
    EXPECT_EQ(set.recNo(), 0);
    EXPECT_TRUE(walk().isEmpty());
    EXPECT_THROW(set.remove(), RecordSetError);

    for (const char* c : {"1", "2", "3"})
        set.appendRecord({c, "ok"});
    EXPECT_EQ(set.recNo(), 3) << "the row just appended is current";
    EXPECT_EQ(walk(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(set.recNo(), 3);

    // Removing row 2 of 1, 2, 3 moves to the next row, 3. Removing that last row moves back to 1.
    set.setRecNo(2);
    set.remove();
    EXPECT_EQ(set.asString("CODIGO"), "3") << "removal moves to the next row";
    set.remove();
    EXPECT_EQ(set.asString("CODIGO"), "1") << "and to the previous one at the end";
    // On the only row, prior does not move but sets bof.
    set.prior();
    EXPECT_TRUE(set.bof());
    set.remove();
    EXPECT_TRUE(set.isEmpty());
    EXPECT_TRUE(set.eof());
}

TEST_F(Messages, EditOnAnEmptySetAppends)
{
    // With no row to edit, edit starts an insert instead.
    set.edit();
    EXPECT_EQ(set.state(), RecordSet::State::Insert);
    set.setValue("CODIGO", "0");
    set.post();
    EXPECT_EQ(set.recordCount(), 1);
}

TEST_F(Messages, ChangeLogCountsOnlyWhileSwitchedOn)
{
    EXPECT_TRUE(set.logChanges());
    set.appendRecord({"1", "a"});
    set.appendRecord({"2", "b"});
    set.edit();
    set.setValue("MSG", "c");
    set.post();
    set.remove();
    // Two appends, one posted edit and one removal give 4 entries. mergeChangeLog clears them.
    EXPECT_EQ(set.changeCount(), 4);
    set.mergeChangeLog();
    EXPECT_EQ(set.changeCount(), 0);

    set.setLogChanges(false);
    set.appendRecord({"3", "d"});
    set.remove();
    EXPECT_EQ(set.changeCount(), 0);
    set.setLogChanges(true);
    set.appendRecord({"4", "e"});
    EXPECT_EQ(set.changeCount(), 1);
    // emptyDataSet clears the change log along with the rows.
    set.emptyDataSet();
    EXPECT_EQ(set.changeCount(), 0);
    EXPECT_TRUE(set.isEmpty());
}

TEST_F(Messages, ClosingKeepsTheFieldsAndRefusesWork)
{
    set.appendRecord({"1", "a"});
    EXPECT_THROW(set.addField(textField("OUTRO", 1)), RecordSetError) << "structure is fixed while open";
    // Close drops the rows but keeps the two field definitions. Reads and appends are refused
    // until createDataSet reopens the set, empty.
    set.close();
    EXPECT_FALSE(set.isActive());
    EXPECT_EQ(set.recordCount(), 0);
    EXPECT_EQ(set.fieldDefs().size(), 2);
    EXPECT_THROW(set.value("CODIGO"), RecordSetError);
    EXPECT_THROW(set.append(), RecordSetError);
    set.createDataSet();
    EXPECT_TRUE(set.isEmpty());
    EXPECT_THROW(set.setValue("CODIGO", "x"), RecordSetError) << "not in edit mode";
}

// The filter reads CODIGO through the row passed to it. Of 1 to 4 it keeps 2 and 4. Editing 2 into
// 5 hides it after post, 6 shows and 7 stays hidden. Unfiltered, with no index, the rows keep
// append order, and 5 is still in the old place of 2.
TEST_F(Messages, FilterReadsTheRowUnderTestAndHidesRowsPostedOutsideIt)
{
    for (const char* c : {"1", "2", "3", "4"})
        set.appendRecord({c, QString("m") + c});
    set.setFilter([](const RecordSet& row) { return row.asInteger("CODIGO") % 2 == 0; });
    set.setFiltered(true);
    EXPECT_EQ(walk(), QStringList({"2", "4"}));
    set.first();
    set.edit();
    set.setValue("CODIGO", "5");
    set.post();
    EXPECT_EQ(walk(), QStringList({"4"}));
    set.appendRecord({"6", "m6"});
    set.appendRecord({"7", "m7"});
    EXPECT_EQ(walk(), QStringList({"4", "6"}));
    set.setFiltered(false);
    EXPECT_EQ(walk(), QStringList({"1", "5", "3", "4", "6", "7"}));
}

TEST_F(Messages, PendingChangesGiveEachRowsNetChangeInOrder)
{
    for (const char* c : {"1", "2", "3"})
        set.appendRecord({c, "lido"});
    set.mergeChangeLog();
    int estados = 0;
    // The counter is connected after the three seed appends, so they are not counted.
    QObject::connect(&set, &RecordSet::stateChanged, [&] { ++estados; });

    set.locate("CODIGO", {"2"});
    set.edit();
    set.setValue("MSG", "primeira");
    set.post();
    set.edit();
    set.setValue("MSG", "segunda");
    set.post();
    set.appendRecord({"9", "novo"});
    set.appendRecord({"8", "some"});
    // Row 8 was inserted and removed after the merge, so it nets to no change at all.
    set.remove();                                  // inserted and removed: nothing to apply
    set.locate("CODIGO", {"3"});
    set.remove();
    set.edit();
    set.cancel();
    // Ten state changes: two edit/post pairs, two appends each entering and leaving insert, and
    // one edit/cancel that changes no data.
    EXPECT_EQ(estados, 2 + 2 + 2 + 2 + 2);         // edit/post twice, two appends (append, post), edit/cancel

    // Row 2's two edits collapse into one Modified, whose before values are those from the last
    // merge and whose after values are those of the last post. The insert of 9 and the deletion of
    // 3 follow in the order they were made.
    const QVector<RecordSet::Change> changes = set.pendingChanges();
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0].kind, RecordSet::Change::Modified);
    EXPECT_EQ(changes[0].before, QVector<QVariant>({"2", "lido"}));
    EXPECT_EQ(changes[0].after, QVector<QVariant>({"2", "segunda"}));
    EXPECT_EQ(changes[1].kind, RecordSet::Change::Inserted);
    EXPECT_EQ(changes[1].after, QVector<QVariant>({"9", "novo"}));
    EXPECT_EQ(changes[2].kind, RecordSet::Change::Deleted);
    EXPECT_EQ(changes[2].before, QVector<QVariant>({"3", "lido"}));

    set.mergeChangeLog();
    EXPECT_TRUE(set.pendingChanges().isEmpty());
}

} // namespace
