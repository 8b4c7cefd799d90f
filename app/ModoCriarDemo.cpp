#include "ModoCriarDemo.h"

#include "demo/DemoInstalacao.h"

#include <QDir>
#include <cstdio>
#include <exception>

int criarDemoMain(const QString& pasta, int pedidosExtras)
{
    try {
        criarDemo(pasta, pedidosExtras);
        std::fprintf(stderr, "Demo criada em %s\n", qPrintable(QDir(pasta).absolutePath()));
        return 0;
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "Falha ao criar a demo: %s\n", erro.what());
        return 1;
    }
}
