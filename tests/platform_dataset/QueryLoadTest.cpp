// Filling a record set from a statement run on a real embedded Firebird database.
#include "RecordSetFields.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

class FromDatabase : public ::testing::Test {
protected:
    // Creates the database once for the whole suite; every test reads the same three rows.
    static void SetUpTestSuite()
    {
        database = new TempDatabase();
        // The rows mix every column type with NULLs. They are inserted out of PROD_IT order, and
        // one code is longer than 8 characters.
        database->runScript(QStringLiteral(R"(
            CREATE TABLE ITENS (
              PROD_IT VARCHAR(20) NOT NULL,
              TAM_IT CHAR(2),
              QTPED_IT NUMERIC(18,4),
              QTDE INTEGER,
              GRANDE BIGINT,
              PESO DOUBLE PRECISION,
              DIA DATE,
              MOMENTO TIMESTAMP,
              OBS BLOB SUB_TYPE TEXT);
            INSERT INTO ITENS VALUES ('P2', '38', 1.5, 3, 9000000000, 0.25, '2024-05-17', '2024-05-17 14:03:22', 'frágil');
            INSERT INTO ITENS VALUES ('P1', '40', 0.1, NULL, NULL, NULL, NULL, NULL, NULL);
            INSERT INTO ITENS VALUES ('P3-MUITO-LONGO', '39', 0.2, 2, 1, 1.0, NULL, NULL, NULL);
        )"));
    }
    static void TearDownTestSuite() { delete database; }

    // Each test gets its own Connection, pointed at the shared database.
    void SetUp() override { database->configure(connection); }

    Query opened(const QString& sql)
    {
        Query q(&connection);
        q.setSql(sql);
        q.open();
        return q;
    }

    static TempDatabase* database;
    Connection connection;
};

TempDatabase* FromDatabase::database = nullptr;

TEST_F(FromDatabase, LoadTakesTheStatementsFieldsAndTypedRows)
{
    RecordSet set;
    // The index and totals are set before the load and are applied to the loaded rows.
    set.setIndexFieldNames("PROD_IT");
    set.addAggregate("TOTAL", "SUM(QTPED_IT)");
    set.addAggregate("QTDE_TOTAL", "SUM(QTDE)");
    // loadFrom takes its field definitions from the statement's columns, so all nine table columns
    // become fields.
    set.loadFrom(opened("select * from ITENS"));

    ASSERT_TRUE(set.isActive());
    ASSERT_EQ(set.fieldDefs().size(), 9);
    EXPECT_EQ(set.fieldDefs()[0].type, FieldType::String);
    // The NOT NULL column becomes a required field.
    EXPECT_TRUE(set.fieldDefs()[0].required);
    EXPECT_EQ(set.fieldDefs()[2].type, FieldType::Decimal);
    // NUMERIC(18,4) becomes a Decimal field with scale 4.
    EXPECT_EQ(set.fieldDefs()[2].scale, 4);
    EXPECT_EQ(set.recordCount(), 3);
    // recNo counts from 1, and after the load the set is on its first row.
    EXPECT_EQ(set.recNo(), 1);

    // The row inserted second comes first, because the index orders by PROD_IT.
    EXPECT_EQ(set.asString("PROD_IT"), "P1") << "the index applies to loaded rows";
    EXPECT_TRUE(set.isNull("QTDE"));
    set.next();
    EXPECT_EQ(set.asString("PROD_IT"), "P2");
    EXPECT_EQ(set.value("QTDE"), QVariant(3));
    // The BIGINT value is past the 32-bit range and arrives as a qlonglong.
    EXPECT_EQ(set.value("GRANDE"), QVariant::fromValue(qlonglong(9000000000LL)));
    EXPECT_EQ(set.asString("TAM_IT"), "38");
    // Decimals are shown with a comma and every digit of their scale: 1.5 at scale 4 reads
    // "1,5000".
    EXPECT_EQ(set.asString("QTPED_IT"), "1,5000");
    EXPECT_EQ(set.asString("DIA"), "17/05/2024");
    EXPECT_EQ(set.asString("MOMENTO"), "17/05/2024 14:03:22");
    EXPECT_EQ(set.asString("OBS"), "frágil");

    // Decimal(18, 1) is 1.8.
    EXPECT_EQ(set.aggregate("TOTAL").value<Decimal>(), Decimal(18, 1)) << "0.1 + 1.5 + 0.2 exactly";
    // The row with NULL QTDE is skipped, so 3 + 2 gives 5.
    EXPECT_EQ(set.aggregate("QTDE_TOTAL").toLongLong(), 5);
    EXPECT_EQ(set.changeCount(), 0) << "loading is not a change";
}

TEST_F(FromDatabase, FillKeepsTheSetsOwnFieldsAndSizes)
{
    RecordSet items;
    buildItemList(items);   // PROD_IT holds 8 characters; QTCONF and CONFERIDO are the screen's own
    // fillFrom matches columns to the set's existing fields by name. PESO has no field and adds
    // none, and fields with no column stay NULL.
    items.fillFrom(opened("select PROD_IT, TAM_IT, QTPED_IT, 'N' CONFERIDO, PESO from ITENS"));

    EXPECT_EQ(items.fieldDefs().size(), 7);
    EXPECT_EQ(items.recordCount(), 3);
    items.last();
    // Under the index, P3-MUITO-LONGO is the last row, and its 14 characters are cut to PROD_IT's
    // 8.
    EXPECT_EQ(items.asString("PROD_IT"), "P3-MUITO") << "cut to the field's size";
    EXPECT_TRUE(items.isNull("QTCONF"));
    EXPECT_EQ(items.asString("CONFERIDO"), "N");
    // With CaseInsensitive, "p1" and "n" match the stored "P1" and "N", and a null QVariant
    // matches the empty PADRON_IT.
    EXPECT_TRUE(items.locate("PROD_IT;PADRON_IT;TAM_IT;CONFERIDO", {"p1", QVariant(), "40", "n"},
                             RecordSet::CaseInsensitive));
    items.edit();
    items.setValue("QTCONF", 1);
    items.post();
    // Only the edited P1 row has QTCONF set, so its total is 1.
    EXPECT_EQ(items.aggregate("TOT_CONFERIDO").toLongLong(), 1);
    // Filling counts in the totals too: 0.1 + 1.5 + 0.2 = 1.8.
    EXPECT_EQ(items.aggregate("TOT_PEDIDO").value<Decimal>(), Decimal(18, 1));
}

} // namespace
