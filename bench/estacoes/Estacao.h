#pragma once
#include <QString>

// One station of the benchmark, in a process of its own: the check screen's logic on the installation of VARNEK_DIR
// (a database on the server), looking up random generated orders and scanning both unit boxes of each (the second
// completes the order, label included). Orders are those whose number leaves remainder `indice` divided by
// `estacoes`, so stations never take the same order.
struct ParametrosEstacao
{
    int indice = 0;
    int estacoes = 1;
    int primeiro = 1;           // number of the first generated order of the demo
    int pedidos = 0;            // generated orders in the demo
    double segundos = 60;
    double leiturasPorSegundo = 2;   // 0: as fast as the station answers
    // File of measurements: one "L ms" line per lookup, "S ms" per scan that does not complete the order, "F ms" per
    // scan that completes it, "C" per order completed.
    QString resultado;
    bool diario = true;         // the scan journal, flushed to the disk before each banner
};

// Connects, says "pronto" on standard output, waits for a line on standard input and runs. Gives the exit code.
int executarEstacao(const ParametrosEstacao& p);
