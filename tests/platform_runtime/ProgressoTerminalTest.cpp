// The progress line's text: done/total, percentage, rate and the time left (or taken, at the end).
#include "platform/runtime/ProgressoTerminal.h"

#include <gtest/gtest.h>

TEST(ProgressoTerminal, LinhaDizFeitosRitmoETempoQueFalta)
{
    struct Caso {
        qint64 feitos, total;
        double segundos;
        const char* esperada;
    };
    // Example: 3 of 7 in 2 s is 1.5/s, so the 4 left take about 2.7 s, shown as 3 s, and 3/7 shows
    // as 42%. At the end, 1000000 in 64 s gives 15625/s, and the line shows the time taken, after
    // "em", instead of the time left.
    const Caso casos[] = {
        {0, 1000000, 0, "pedidos: 0/1000000 (0%)"},
        {250000, 1000000, 10, "pedidos: 250000/1000000 (25%), 25000/s, faltam 30 s"},
        {100000, 1000000, 10, "pedidos: 100000/1000000 (10%), 10000/s, faltam 1 min 30 s"},
        {3, 7, 2, "pedidos: 3/7 (42%), 1.5/s, faltam 3 s"},
        {1, 10000, 1, "pedidos: 1/10000 (0%), 1.0/s, faltam 2 h 46 min"},
        {1000000, 1000000, 64, "pedidos: 1000000/1000000 (100%), 15625/s, em 1 min 04 s"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linhaProgresso(QStringLiteral("pedidos"), c.feitos, c.total, c.segundos).toStdString(), c.esperada);
}
