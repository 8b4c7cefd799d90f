#pragma once
#include <QString>

// "varnek --criar-demo PASTA [--pedidos N]": the demo installation written into PASTA (demo/DemoInstalacao.h),
// told on standard error (with a progress line for the random orders on a terminal). Returns the process exit code.
int criarDemoMain(const QString& pasta, int pedidosExtras);
