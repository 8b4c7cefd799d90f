#include "EncerramentoPorSinal.h"
#include "FPrincVarnek.h"
#include "LinhaComando.h"

#include "features/redmine/widgets/AberturaRedmine.h"
#include "framework/DGlobal.h"
#include "platform/sound/AlsaTones.h"
#include "platform/ui/WidgetMessageBoxes.h"
#include "startup/Inicializacao.h"

#include <QApplication>

int main(int argc, char* argv[])
{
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
    registrarMenuRedmine();
    TfrmPrinc principal(pronto, tons);
    principal.show();   // the check screen attaches its statements as the window first shows
    const EncerramentoPorSinal encerramento;
    return app.exec();
}
