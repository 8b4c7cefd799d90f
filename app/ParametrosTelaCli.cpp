#include "ParametrosTelaCli.h"

#include "check/ParametrosConferencia.h"
#include "framework/widgets/FParametrosTela.h"
#include "startup/Sistema.h"

int editarParametrosConferencia()
{
    TfrmParametrosTela editor(Sistema(), kTelaConferencia, QStringLiteral("Varnek.exe/Parametros"));
    editor.exec();
    return 0;
}
