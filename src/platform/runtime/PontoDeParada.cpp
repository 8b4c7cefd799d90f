/*
 * Reads the stop point's name once from the environment and stops the process with SIGSTOP when a
 * call names it. An unset or empty variable means no point.
 */
#include "platform/runtime/PontoDeParada.h"

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

const std::string& pontoPedido()
{
    static const std::string ponto = [] {
        const char* valor = std::getenv("VARNEK_PARAR_EM");
        return std::string(valor ? valor : "");
    }();
    return ponto;
}

} // namespace

void pontoDeParada(const char* nome)
{
    if (!pontoPedido().empty() && pontoPedido() == nome)
        std::raise(SIGSTOP);
}

bool pontosDeParadaPedidos()
{
    return !pontoPedido().empty();
}
