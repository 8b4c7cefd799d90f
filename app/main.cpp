#include "FPrincVarnek.h"
#include "ParametrosTelaCli.h"
#include "Replay.h"

#include "demo/DemoInstalacao.h"
#include "document/DanfeDadosCli.h"
#include "framework/DGlobal.h"
#include "platform/sound/AlsaTones.h"
#include "platform/ui/WidgetMessageBoxes.h"
#include "reports/DanfePdfCli.h"
#include "reports/InstalacaoDanfe.h"
#include "startup/Inicializacao.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

int uso()
{
    std::fputs("uso: varnek [--replay ARQUIVO|-] [--danfe-dados XML] [--danfe-pdf XML SAIDA.pdf [CODIGO]]\n"
               "             [--instalar-danfe BANCO] [--criar-demo PASTA [--pedidos N]] [--parametros-tela]\n",
               stderr);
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

    if (args == QStringList{QStringLiteral("--parametros-tela")})
        return parametrosTelaMain(argc, argv);
    if (!args.isEmpty() && args[0].startsWith(QLatin1String("--"))) {
        const QString modo = args[0];
        // Modes that lay out pages (the replay prints documents) need the GUI application, without a window.
        const bool desenha = modo == QLatin1String("--replay") || modo == QLatin1String("--danfe-pdf");
        if (desenha && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        const std::unique_ptr<QCoreApplication> app(desenha ? new QGuiApplication(argc, argv)
                                                            : new QCoreApplication(argc, argv));
        if (modo == QLatin1String("--replay") && args.size() == 2) {
            AlsaTones tons;
            return executarReplay(args[1], tons);
        }
        if (modo == QLatin1String("--danfe-dados") && args.size() == 2) {
            QTextStream out(stdout), err(stderr);
            return danfeDadosMain(args[1], out, err);
        }
        if (modo == QLatin1String("--danfe-pdf") && (args.size() == 3 || args.size() == 4)) {
            QTextStream err(stderr);
            return danfePdfMain(args[1], args[2], args.value(3), err);
        }
        if (modo == QLatin1String("--instalar-danfe") && args.size() == 2) {
            QTextStream out(stdout), err(stderr);
            return instalarDanfeMain(args[1], out, err);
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
    // The global data module comes first: its creation builds the system object (an error is shown and start-up
    // goes on).
    TDmGlobal dmGlobal;
    const bool pronto = iniciarSistema();
    TfrmPrinc principal(pronto, tons);
    principal.show();
    return app.exec();
}
