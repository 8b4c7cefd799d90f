#include "startup/Inicializacao.h"

#include "platform/ui/MessageBoxes.h"
#include "startup/Sistema.h"

void mostrarErroInicial(const char* mensagem)
{
    MessageBoxes::current().erro(QString::fromUtf8(mensagem));
}

bool iniciarSistema()
{
    return executarPassoInicial([] {
        TSistema& sistema = Sistema();
        sistema.CriarConexoes();
        sistema.ConfigurarConexoes();
        sistema.CriarModulos();
    });
}
