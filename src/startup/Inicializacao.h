#pragma once
#include <exception>

// The start-up step of the main window's creation: the connections and modules of the system object (built on
// first use; the station's global data module normally built it already). A failure is shown in an error box and
// start-up goes on; the result tells whether the step completed.
bool iniciarSistema();

// Runs one start-up step; an error is shown in an error box. Returns whether the step completed.
template <typename Passo>
bool executarPassoInicial(Passo&& passo);

void mostrarErroInicial(const char* mensagem);

template <typename Passo>
bool executarPassoInicial(Passo&& passo)
{
    try {
        passo();
        return true;
    } catch (const std::exception& erro) {
        mostrarErroInicial(erro.what());
        return false;
    }
}
