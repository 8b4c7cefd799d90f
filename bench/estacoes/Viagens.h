#pragma once
#include <QString>

// One station in this process, on the installation of `pasta` (a database on the server listening on `porta`): after
// one whole order to warm it up, the lookup, the first unit-box scan and the completing scan of further orders (its
// label printed, the outcome journalled), each with what it cost in round trips to the server (TCP segments carrying
// data on the connections to the server's port, each way), in write calls to files of the server process `servidor`
// and of this one (the journal, the label), in this process's flushes to the disk (the journal's), and in calls to
// the Firebird client (BLOB calls included). Orders as for the stations of the benchmark. Gives the exit code.
int contarViagens(const QString& pasta, int porta, qint64 servidor, int primeiro, int pedidos);
