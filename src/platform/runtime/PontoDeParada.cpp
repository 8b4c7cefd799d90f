#include "platform/runtime/PontoDeParada.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

void pontoDeParada(const char* nome)
{
    const char* ponto = std::getenv("VARNEK_PARAR_EM");
    if (ponto && std::strcmp(ponto, nome) == 0)
        std::raise(SIGSTOP);
}
