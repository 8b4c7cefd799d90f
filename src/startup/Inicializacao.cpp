/*
 * Runs connection creation, connection configuration and module building in that order, reporting
 * a failure through executarMostrandoErro.
 */
#include "startup/Inicializacao.h"

#include "platform/ui/ErroPadrao.h"
#include "startup/Sistema.h"

bool iniciarSistema()
{
    return executarMostrandoErro([] {
        TSistema& sistema = Sistema();
        sistema.CriarConexoes();
        sistema.ConfigurarConexoes();
        sistema.CriarModulos();
    });
}
