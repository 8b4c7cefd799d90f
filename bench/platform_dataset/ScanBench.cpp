// Cost of one unit-box scan on an order's item list of 200 rows: locate on four fields without regard to case,
// edit, set the count and the flag, post (the row moves in the index), read both totals.
#include "platform/dataset/RecordSet.h"

#include <benchmark/benchmark.h>

#include <vector>
#include "support/ResumoGoogleBenchmark.h"

namespace {

FieldDef field(const char* name, FieldType type, int size = 0, int scale = 0)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.precision = scale ? 18 : 0;
    def.scale = scale;
    return def;
}

struct Key {
    QString prod, padron, tam;
};

// 40 products in 5 sizes, stored in upper case; the scanner's keys come in lower case.
std::vector<Key> fillItems(RecordSet& items, int rows)
{
    items.addField(field("PROD_IT", FieldType::String, 8));
    items.addField(field("PADRON_IT", FieldType::String, 5));
    items.addField(field("TAM_IT", FieldType::String, 2));
    items.addField(field("QTPED_IT", FieldType::Decimal, 0, 4));
    items.addField(field("DESC_PR", FieldType::String, 100));
    items.addField(field("DESC_PP", FieldType::String, 100));
    items.addField(field("QTCONF", FieldType::Integer));
    items.addField(field("CONFERIDO", FieldType::String, 1));
    items.setIndexFieldNames("PROD_IT;PADRON_IT;TAM_IT;CONFERIDO");
    items.addAggregate("TOT_PEDIDO", "SUM(QTPED_IT)");
    items.addAggregate("TOT_CONFERIDO", "SUM(QTCONF)");
    items.createDataSet();
    std::vector<Key> keys;
    for (int i = 0; i < rows; ++i) {
        const QString prod = QStringLiteral("PR%1").arg(1000 + i / 5);
        const QString padron = QStringLiteral("PD%1").arg(i % 3);
        const QString tam = QString::number(34 + i % 5);
        items.appendRecord({prod, padron, tam, 1 + i % 3, QStringLiteral("TENIS CASUAL %1").arg(i),
                            QStringLiteral("PRETO/BRANCO"), QVariant(), "N"});
        keys.push_back({prod.toLower(), padron.toLower(), tam});
    }
    return keys;
}

void BM_Scan(benchmark::State& state)
{
    RecordSet items;
    const std::vector<Key> keys = fillItems(items, int(state.range(0)));
    std::vector<bool> checked(keys.size(), false);
    size_t i = 0;
    for (auto _ : state) {
        const Key& k = keys[i];
        // The flag alternates so that every post moves the row inside its product's rows.
        const bool found = items.locate("PROD_IT;PADRON_IT;TAM_IT;CONFERIDO",
                                        {k.prod, k.padron, k.tam, checked[i] ? "s" : "n"}, RecordSet::CaseInsensitive);
        if (!found)
            state.SkipWithError("row not found");
        items.edit();
        items.setValue("QTCONF", items.asInteger("QTCONF") + 1);
        items.setValue("CONFERIDO", checked[i] ? "N" : "S");
        items.post();
        checked[i] = !checked[i];
        benchmark::DoNotOptimize(items.aggregate("TOT_PEDIDO"));
        benchmark::DoNotOptimize(items.aggregate("TOT_CONFERIDO"));
        i = (i + 7) % keys.size();   // wander over the list rather than walk it
    }
}
BENCHMARK(BM_Scan)->Arg(200)->Unit(benchmark::kMicrosecond);

// The locate alone when the wanted row is the last of the index.
void BM_LocateLastRow(benchmark::State& state)
{
    RecordSet items;
    const std::vector<Key> keys = fillItems(items, int(state.range(0)));
    const Key& k = keys.back();
    for (auto _ : state)
        benchmark::DoNotOptimize(items.locate("PROD_IT;PADRON_IT;TAM_IT;CONFERIDO", {k.prod, k.padron, k.tam, "n"},
                                              RecordSet::CaseInsensitive));
}
BENCHMARK(BM_LocateLastRow)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return rodarBenchmarks(argc, argv);
}
