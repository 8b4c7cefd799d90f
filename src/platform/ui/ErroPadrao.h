#pragma once
#include "platform/ui/MessageBoxes.h"

#include <exception>

// The application's default error box: an error no screen handles ends the operation and its text is shown with
// an OK button; the program goes on. Runs `passo` that way and tells whether it completed. A question left
// unanswered because the program is ending stops `passo` without a box.
void mostrarErroPadrao(const char* mensagem);

template <typename Passo>
bool executarMostrandoErro(Passo&& passo)
{
    try {
        passo();
        return true;
    } catch (const std::exception& erro) {
        mostrarErroPadrao(erro.what());
        return false;
    } catch (const PerguntaSemResposta&) {
        return false;
    }
}
