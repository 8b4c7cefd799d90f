#pragma once
#include <exception>

// The start-up steps before the first screen: the system object (read with the global data module's creation),
// then the connections and modules of the main window's creation. Each failure is shown in an error box and
// start-up goes on; the result tells whether the system object exists.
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
