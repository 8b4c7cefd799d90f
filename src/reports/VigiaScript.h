#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class QJSEngine;

// Stops a script that would take the station down: an evaluation marked by inicio() and fim() is interrupted once
// it has lasted the time limit (a template's "while (true) {}"), once the process has grown by more than the memory
// limit since the document began (a script filling arrays, or keeping something of every band), or when the program
// is asked to end (platform/runtime/Encerramento.h). A watch thread does it, asleep while no evaluation is marked and
// looking every few tens of milliseconds while one runs; marking costs two uncontended locks, and the memory is read
// again at an evaluation's start when the last reading is older than that.
class VigiaScript {
public:
    enum class Interrupcao { Nenhuma, Tempo, Memoria, Encerramento };

    // The memory a template's script may take for itself: a document's data is a few megabytes.
    static constexpr std::int64_t kLimiteMemoriaPadrao = 512LL * 1024 * 1024;

    explicit VigiaScript(std::chrono::milliseconds limite, std::int64_t limiteMemoria = kLimiteMemoriaPadrao);
    ~VigiaScript();
    VigiaScript(const VigiaScript&) = delete;
    VigiaScript& operator=(const VigiaScript&) = delete;

    std::chrono::milliseconds limite() const { return m_limite; }
    void definirLimite(std::chrono::milliseconds limite) { m_limite = limite; }
    std::int64_t limiteMemoria() const { return m_limiteMemoria; }

    // A document starts: the memory the process has now is what its evaluations are measured against, so a script
    // that keeps data from one evaluation to the next meets the limit as surely as one that fills it at once.
    void iniciarDocumento();

    // One evaluation on `motor`; fim() tells whether and why it was interrupted, and leaves the engine usable again.
    void inicio(QJSEngine* motor);
    Interrupcao fim();

private:
    void vigiar();
    Interrupcao motivo(std::chrono::steady_clock::time_point agora);
    bool passouDaMemoria(std::chrono::steady_clock::time_point agora);

    std::chrono::milliseconds m_limite;
    const std::int64_t m_limiteMemoria;
    std::mutex m_trava;
    std::condition_variable m_sinal;
    QJSEngine* m_motor = nullptr;                   // being evaluated, or null
    std::int64_t m_memoriaInicial = 0;              // when the document began
    std::int64_t m_memoria = 0;                     // last read, at m_medidaEm
    std::chrono::steady_clock::time_point m_medidaEm;
    std::chrono::steady_clock::time_point m_prazo;
    bool m_ocioso = false;                          // the watch thread waits for an evaluation
    Interrupcao m_interrupcao = Interrupcao::Nenhuma;
    bool m_sair = false;
    std::thread m_vigia;
};
