#include "ParametrosTelaCli.h"

#include "check/ParametrosConferencia.h"
#include "framework/DGlobal.h"
#include "framework/widgets/FParametrosTela.h"
#include "platform/ui/WidgetMessageBoxes.h"
#include "startup/Inicializacao.h"
#include "startup/Sistema.h"

#include <QApplication>

int parametrosTelaMain(int& argc, char** argv)
{
    QApplication app(argc, argv);
    WidgetMessageBoxes caixas;
    MessageBoxes::install(&caixas);
    TDmGlobal dmGlobal;
    if (!SistemaCriado() || !iniciarSistema())
        return 1;
    declararParametrosConferencia();
    TfrmParametrosTela editor(Sistema(), kTelaConferencia, QStringLiteral("Varnek.exe/Parametros"));
    editor.exec();
    return 0;
}
