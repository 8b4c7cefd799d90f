#include "ParametrosTelaCli.h"

#include "check/ParametrosConferencia.h"
#include "framework/widgets/FParametrosTela.h"
#include "platform/db/Connection.h"
#include "startup/Sistema.h"

int editarParametrosConferencia()
{
    TfrmParametrosTela editor(Sistema(), kTelaConferencia, kTituloTelaConferencia);
    editor.exec();
    // Closed before the process ends, as the station's window does: the client library's own shutdown at exit must
    // find no attachment left (ended by a signal, it sometimes crashed there).
    Sistema().Conexao->close();
    return 0;
}
