// DataSet fields: every master row owns its own detail record set with the field's children as fields.
#include "RecordSetFields.h"
#include "platform/dataset/RecordSetError.h"

#include <gtest/gtest.h>

namespace {

// Fixture for a document header (cdsDados) with one text field and two nested fields, ITENS with
// three children and DADOS_ADICIONAIS with one.
class DocumentRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        dados.setObjectName("cdsDados");
        dados.addField(textField("NUMNOTA", 9));
        dados.addField(nestedField("ITENS", {textField("CODIGO", 60), textField("UN", 3),
                                             typedField("ITEM", FieldType::Integer)}));
        dados.addField(nestedField("DADOS_ADICIONAIS", {typedField("INFORMACAO", FieldType::Memo)}));
        dados.createDataSet();
    }

    // A document built as the builder does: items appended while the header record is still being inserted.
    void addDocument(const QString& numNota, const QStringList& codigos)
    {
        dados.append();
        dados.setValue("NUMNOTA", numNota);
        // Called while the header is still being appended, before post, so the detail rows go to
        // the row being inserted.
        RecordSet* itens = dados.nested("ITENS");
        for (int i = 0; i < codigos.size(); ++i)
            itens->appendRecord({codigos[i], "UNID", i + 1});
        dados.post();
    }

    // Walks the ITENS set of the current master row from first to eof and leaves it at eof.
    QStringList codigos()
    {
        QStringList result;
        RecordSet* itens = dados.nested("ITENS");
        for (itens->first(); !itens->eof(); itens->next())
            result << itens->asString("CODIGO");
        return result;
    }

    RecordSet dados;
};

TEST_F(DocumentRecord, EachMasterRowKeepsItsOwnDetailRows)
{
    addDocument("000000001", {"A1", "A2"});
    addDocument("000000002", {"B1"});

    dados.first();
    RecordSet* first = dados.nested("ITENS");
    EXPECT_EQ(codigos(), QStringList({"A1", "A2"}));
    // UN has size 3, so the stored "UNID" reads back as "UNI".
    EXPECT_EQ(first->asString("UN"), "UNI") << "children keep their sizes";
    EXPECT_EQ(first->fieldDefs().size(), 3);
    EXPECT_TRUE(dados.nested("DADOS_ADICIONAIS")->isEmpty());

    dados.next();
    // A different master row gives a different detail set object.
    EXPECT_NE(dados.nested("ITENS"), first);
    EXPECT_EQ(codigos(), QStringList({"B1"}));
    dados.prior();
    EXPECT_EQ(dados.nested("ITENS"), first) << "the same row gives back the same detail set";
}

TEST_F(DocumentRecord, DetailRowsTravelWithTheirMasterThroughSortingAndRemoval)
{
    addDocument("000000002", {"B1"});
    addDocument("000000001", {"A1", "A2"});
    // Sorting by NUMNOTA puts 000000001 first even though it was added second, and its items move
    // with it.
    dados.setIndexFieldNames("NUMNOTA");
    dados.first();
    EXPECT_EQ(dados.asString("NUMNOTA"), "000000001");
    EXPECT_EQ(codigos(), QStringList({"A1", "A2"}));

    // After the remove, the current row is the remaining document, and the detail set seen is that
    // document's own.
    dados.remove();
    EXPECT_EQ(dados.asString("NUMNOTA"), "000000002");
    EXPECT_EQ(codigos(), QStringList({"B1"}));
}

TEST_F(DocumentRecord, ACancelledMasterDropsItsDetailRows)
{
    dados.append();
    dados.nested("ITENS")->appendRecord({"X1"});
    // Cancelling the insert discards both the header and its X1 item.
    dados.cancel();
    EXPECT_TRUE(dados.isEmpty());
    addDocument("000000003", {});
    // The next document starts with no items, so nothing from the cancelled row is left over.
    EXPECT_TRUE(dados.nested("ITENS")->isEmpty());
}

TEST_F(DocumentRecord, NestedNeedsADataSetFieldAndACurrentRow)
{
    // With no current row there is no detail set to return, so the call throws.
    EXPECT_THROW(dados.nested("ITENS"), RecordSetError) << "no row yet";
    addDocument("000000001", {});
    EXPECT_THROW(dados.nested("NUMNOTA"), RecordSetError);
    EXPECT_THROW(dados.nested("NAO_EXISTE"), RecordSetError);
}

} // namespace
