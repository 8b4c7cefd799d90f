#include "EncerramentoPorSinal.h"
#include "FPrincVarnek.h"
#include "LinhaComando.h"

#include "framework/DGlobal.h"
#include "platform/runtime/PrivateFolder.h"
#include "platform/sound/AlsaTones.h"
#include "platform/ui/WidgetMessageBoxes.h"
#include "startup/Inicializacao.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Before any Qt application: without a runtime folder Qt warns on every start (as root there is none).
    if (const QString problema = ensureRuntimeDir(); !problema.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(problema));
    if (const std::optional<int> codigo = executarLinhaComando(argc, argv))
        return *codigo;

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
    principal.show();   // the check screen attaches its statements as the window first shows
    const EncerramentoPorSinal encerramento;
    return app.exec();
}
