#pragma once
#include <chrono>

// One thread wakes another that waits for it, through a pipe: the system then runs the woken thread on the waker's
// processor when the waker is about to wait in its turn (a pipe's wake-up says so), where a futex (a condition
// variable) wakes it on the processor it last ran on, often one asleep, which costs more than the usual database
// call. Each avisar() is taken by one esperar().
class AvisoEntreThreads
{
public:
    AvisoEntreThreads();   // throws std::system_error when no pipe can be made
    ~AvisoEntreThreads();
    AvisoEntreThreads(const AvisoEntreThreads&) = delete;
    AvisoEntreThreads& operator=(const AvisoEntreThreads&) = delete;

    void avisar() noexcept;
    // Waits at most `espera` for a notice: true when one came (it is taken).
    bool esperar(std::chrono::milliseconds espera) noexcept;
    // Waits for a notice as long as it takes.
    void esperar() noexcept;

private:
    int m_leitura = -1, m_escrita = -1;
};
