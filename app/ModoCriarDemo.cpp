/*
 * Command-line mode that builds the demo installation and reports success, or the exception's
 * message, on standard error. It shows a terminal progress line only when extra random orders are
 * requested.
 */
#include "ModoCriarDemo.h"

#include "demo/DemoInstalacao.h"
#include "platform/runtime/ProgressoTerminal.h"

#include <QDir>
#include <cstdio>
#include <exception>
#include <optional>

int criarDemoMain(const QString& pasta, int pedidosExtras)
{
    try {
        std::optional<ProgressoTerminal> progresso;
        if (pedidosExtras > 0)
            progresso.emplace(QStringLiteral("pedidos da demo"), pedidosExtras);
        criarDemo(pasta, pedidosExtras, [&](qint64 feitos) { progresso->avancar(feitos); });
        // concluir runs only when a progress line was created, i.e. when pedidosExtras is greater
        // than 0.
        if (progresso)
            progresso->concluir();
        std::fprintf(stderr, "Demo criada em %s\n", qPrintable(QDir(pasta).absolutePath()));
        return 0;
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "Falha ao criar a demo: %s\n", erro.what());
        return 1;
    }
}
