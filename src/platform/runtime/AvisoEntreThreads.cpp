/*
 * Each notice is one byte written into a non-blocking pipe. Each wait takes one byte out, sleeping
 * in poll until the pipe is readable or the time is up.
 */
#include "platform/runtime/AvisoEntreThreads.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <unistd.h>

AvisoEntreThreads::AvisoEntreThreads()
{
    int fds[2];
    // Non-blocking, so a read with no notice returns at once and a write to a full pipe does not
    // hang the waker.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    m_leitura = fds[0];
    m_escrita = fds[1];
}

AvisoEntreThreads::~AvisoEntreThreads()
{
    ::close(m_leitura);
    ::close(m_escrita);
}

void AvisoEntreThreads::avisar() noexcept
{
    const char byte = 1;
    // Full only with 64 Ki notices not taken, which the one-at-a-time hand-overs here never leave.
    while (::write(m_escrita, &byte, 1) < 0 && errno == EINTR) {
    }
}

bool AvisoEntreThreads::esperar(std::chrono::milliseconds espera) noexcept
{
    using Relogio = std::chrono::steady_clock;
    // The deadline is fixed once, so a poll that wakes with no byte to take shortens the next poll
    // instead of restarting the wait.
    const Relogio::time_point prazo = Relogio::now() + espera;
    for (;;) {
        char byte;
        if (::read(m_leitura, &byte, 1) == 1)
            return true;
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - Relogio::now());
        if (resta.count() <= 0)
            return false;
        pollfd p{m_leitura, POLLIN, 0};
        ::poll(&p, 1, int(resta.count()));
    }
}

void AvisoEntreThreads::esperar() noexcept
{
    for (;;) {
        char byte;
        if (::read(m_leitura, &byte, 1) == 1)
            return;
        pollfd p{m_leitura, POLLIN, 0};
        ::poll(&p, 1, -1);
    }
}
