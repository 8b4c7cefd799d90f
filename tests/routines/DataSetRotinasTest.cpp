/*
 * Tests `preparaDataSet` and `quantidadeRegistros` on a master RecordSet that carries a nested
 * item list. `preparaDataSet` is expected to open a closed set or empty an open one. Emptying
 * covers the nested lists, records hidden by a filter and a pending insert. Change logging follows
 * the flag, an index is set only when its name is non-empty, and the filter is left switched on.
 * `quantidadeRegistros` counts visible records and gives 0 for a closed set.
 */
#include "routines/DataSetRotinas.h"

#include "platform/dataset/RecordSet.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Builds a field definition; size defaults to 0 for types that take none.
FieldDef campo(const QString& nome, FieldType tipo, int tamanho = 0)
{
    FieldDef def;
    def.name = nome;
    def.type = tipo;
    def.size = tamanho;
    return def;
}

// A master set with a nested item list per record, like the invoice document.
class PreparaDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FieldDef itens = campo(QStringLiteral("ITENS"), FieldType::DataSet);
        itens.children << campo(QStringLiteral("PROD"), FieldType::String, 10);
        mestre.addField(campo(QStringLiteral("NUM"), FieldType::Integer));
        mestre.addField(itens);
    }

    // Appends records with NUM 1 to registros, each with itensPorRegistro items added through the
    // nested list reached from the current record; one listener is connected per record.
    void preenche(int registros, int itensPorRegistro)
    {
        for (int i = 1; i <= registros; ++i) {
            mestre.appendRecord({i});
            RecordSet* detalhe = mestre.nested(QStringLiteral("ITENS"));
            for (int j = 0; j < itensPorRegistro; ++j)
                detalhe->appendRecord({QStringLiteral("P%1").arg(j)});
            // What the item list holds at each change, to see it emptied before its record goes.
            QObject::connect(detalhe, &RecordSet::dataChanged, [this, detalhe] {
                ultimaContagemDetalhe = detalhe->recordCount();
            });
        }
    }

    RecordSet mestre;
    // -1 means no change to an item list has been seen yet.
    int ultimaContagemDetalhe = -1;
};

TEST_F(PreparaDataSetTest, ConjuntoFechadoECriadoVazio)
{
    EXPECT_FALSE(mestre.isActive());
    EXPECT_EQ(quantidadeRegistros(mestre), 0);
    preparaDataSet(mestre, QStringLiteral("NUM"), false);
    EXPECT_TRUE(mestre.isActive());
    EXPECT_TRUE(mestre.isEmpty());
    EXPECT_EQ(mestre.indexFieldNames(), QStringLiteral("NUM"));
    EXPECT_FALSE(mestre.logChanges());
}

TEST_F(PreparaDataSetTest, EsvaziaMestreEAninhados)
{
    mestre.createDataSet();
    preenche(3, 2);
    ASSERT_EQ(quantidadeRegistros(mestre), 3);

    preparaDataSet(mestre, QString(), true);
    EXPECT_TRUE(mestre.isActive());
    EXPECT_EQ(quantidadeRegistros(mestre), 0);
    // 0 shows the item list was emptied, with a change signalled, while its record still existed.
    EXPECT_EQ(ultimaContagemDetalhe, 0);
    EXPECT_TRUE(mestre.logChanges());
    EXPECT_EQ(mestre.indexFieldNames(), QString());   // an empty index name leaves the index alone

    // The set is ready for new records, with empty item lists.
    mestre.appendRecord({9});
    EXPECT_EQ(mestre.nested(QStringLiteral("ITENS"))->recordCount(), 0);
}

TEST_F(PreparaDataSetTest, ApagaTambemOsRegistrosForaDoFiltroEReligaOFiltro)
{
    mestre.createDataSet();
    preenche(4, 1);
    // The filter keeps even NUM values, so of records 1 to 4 only 2 and 4 are counted.
    mestre.setFilter([](const RecordSet& linha) { return linha.asInteger(QStringLiteral("NUM")) % 2 == 0; });
    mestre.setFiltered(true);
    ASSERT_EQ(quantidadeRegistros(mestre), 2);

    preparaDataSet(mestre, QStringLiteral("NUM"), false);
    EXPECT_TRUE(mestre.filtered());
    mestre.setFiltered(false);
    // With the filter off the count is still 0, so the hidden odd records were deleted too.
    EXPECT_EQ(quantidadeRegistros(mestre), 0);
}

TEST_F(PreparaDataSetTest, RegistroSendoIncluidoEDescartado)
{
    mestre.createDataSet();
    preenche(1, 1);
    // The record stays in insert state with no post; the checks below show it was discarded, not
    // posted with NUM 7.
    mestre.append();
    mestre.setValue(QStringLiteral("NUM"), 7);
    preparaDataSet(mestre, QString(), false);
    EXPECT_EQ(mestre.state(), RecordSet::State::Browse);
    EXPECT_EQ(quantidadeRegistros(mestre), 0);
}

TEST(QuantidadeRegistros, ContaSoConjuntoAberto)
{
    RecordSet conjunto;
    conjunto.addField(campo(QStringLiteral("A"), FieldType::Integer));
    EXPECT_EQ(quantidadeRegistros(conjunto), 0);
    conjunto.createDataSet();
    conjunto.appendRecord({1});
    conjunto.appendRecord({2});
    EXPECT_EQ(quantidadeRegistros(conjunto), 2);
    conjunto.close();
    EXPECT_EQ(quantidadeRegistros(conjunto), 0);
}

} // namespace
