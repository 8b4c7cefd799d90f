// Cost of one statement through the data layer on the embedded engine: each run prepares, opens its own
// transaction and commits, as the station's statements do. Also the cost the answer watch adds to every call.
#include "platform/db/AnswerWait.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "support/TempDatabase.h"

#include <benchmark/benchmark.h>
#include "support/ResumoGoogleBenchmark.h"

namespace {

constexpr int kRows = 10000;

// One database with kRows items for the whole run.
struct Fixture {
    TempDatabase database;
    Connection connection;

    Fixture()
    {
        database.runScript(QStringLiteral("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), "
                                          "VALOR NUMERIC(18,4), MOMENTO TIMESTAMP);"));
        database.runScript(QStringLiteral("SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO "
                                          "BEGIN INSERT INTO ITEM VALUES (:I, 'Produto ' || :I, :I / 3.0, "
                                          "'2024-05-06 07:08:09.123'); I = I + 1; END END^")
                               .arg(kRows));
        database.configure(connection);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_LookupByKey(benchmark::State& state)
{
    Query q(&fixture().connection);
    q.setSql("select NOME, VALOR, MOMENTO from ITEM where ID = :ID");
    int id = 0;
    for (auto _ : state) {
        q.setParam("ID", id++ % kRows + 1);
        q.open();
        benchmark::DoNotOptimize(q.value("VALOR"));
    }
}
BENCHMARK(BM_LookupByKey);

void BM_UpdateByKey(benchmark::State& state)
{
    Query q(&fixture().connection);
    q.setSql("update ITEM set VALOR = :V where ID = :ID");
    int id = 0;
    for (auto _ : state) {
        q.setParam("ID", id++ % kRows + 1);
        q.setParam("V", QVariant::fromValue(Decimal(id, 2)));
        benchmark::DoNotOptimize(q.execSql());
    }
}
BENCHMARK(BM_UpdateByKey);

void BM_FetchRows(benchmark::State& state)
{
    Query q(&fixture().connection);
    q.setSql("select ID, NOME, VALOR, MOMENTO from ITEM where ID <= :N");
    q.setParam("N", int(state.range(0)));
    for (auto _ : state) {
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FetchRows)->Arg(10)->Arg(1000)->Arg(kRows);

// A call that does nothing, watched as every call of the database client is: the watch's own cost.
void BM_AnswerWaitEmptyCall(benchmark::State& state)
{
    int calls = 0;
    for (auto _ : state)
        AnswerWait::run(nullptr, false, 20, [&] { ++calls; });
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_AnswerWaitEmptyCall);

} // namespace

int main(int argc, char** argv)
{
    return rodarBenchmarks(argc, argv);
}
