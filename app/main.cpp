#include "FPrincVarnek.h"
#include "Replay.h"

#include "demo/DemoInstalacao.h"
#include "document/DanfeDadosCli.h"
#include "platform/sound/AlsaTones.h"
#include "platform/ui/WidgetMessageBoxes.h"
#include "startup/Inicializacao.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

int uso()
{
    std::fputs("uso: varnek [--replay ARQUIVO|-] [--danfe-dados XML] [--criar-demo PASTA [--pedidos N]]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    const QStringList args = [&] {
        QStringList lista;
        for (int i = 1; i < argc; ++i)
            lista << QString::fromLocal8Bit(argv[i]);
        return lista;
    }();

    if (!args.isEmpty() && args[0].startsWith(QLatin1String("--"))) {
        QCoreApplication app(argc, argv);
        const QString modo = args[0];
        if (modo == QLatin1String("--replay") && args.size() == 2) {
            AlsaTones tons;
            return executarReplay(args[1], tons);
        }
        if (modo == QLatin1String("--danfe-dados") && args.size() == 2) {
            QTextStream out(stdout), err(stderr);
            return danfeDadosMain(args[1], out, err);
        }
        if (modo == QLatin1String("--criar-demo") && (args.size() == 2 || (args.size() == 4 && args[2] == "--pedidos")))
            return criarDemoMain(args[1], args.size() == 4 ? args[3].toInt() : 0);
        return uso();
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString());
    WidgetMessageBoxes caixas;
    MessageBoxes::install(&caixas);
    AlsaTones tons;
    const bool pronto = iniciarSistema();
    TfrmPrinc principal(pronto, tons);
    principal.show();
    return app.exec();
}
