#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class QJSEngine;

// Stops a script that runs too long (a template's "while (true) {}" would freeze the station): an evaluation
// marked by inicio() and fim() is interrupted once it has lasted the limit. A watch thread does it, asleep while no
// evaluation is marked; marking costs two uncontended locks.
class VigiaScript {
public:
    explicit VigiaScript(std::chrono::milliseconds limite);
    ~VigiaScript();
    VigiaScript(const VigiaScript&) = delete;
    VigiaScript& operator=(const VigiaScript&) = delete;

    std::chrono::milliseconds limite() const { return m_limite; }
    void definirLimite(std::chrono::milliseconds limite) { m_limite = limite; }

    // One evaluation on `motor`; fim() tells whether it was interrupted, and leaves the engine usable again.
    void inicio(QJSEngine* motor);
    bool fim();

private:
    void vigiar();

    std::chrono::milliseconds m_limite;
    std::mutex m_trava;
    std::condition_variable m_sinal;
    QJSEngine* m_motor = nullptr;                   // being evaluated, or null
    std::chrono::steady_clock::time_point m_prazo;
    std::chrono::steady_clock::time_point m_prazoEsperado;   // what the watch thread sleeps until
    bool m_ocioso = false;                          // the watch thread waits for an evaluation
    bool m_interrompido = false;
    bool m_sair = false;
    std::thread m_vigia;
};
