/*
 * Turns SIGINT and SIGTERM into a normal exit of the Qt event loop through a pipe. The handler
 * raises the shutdown flag and writes one byte to the pipe's write end. A socket notifier on the
 * read end empties the pipe and calls QCoreApplication::exit(0) from inside the loop. The pipe is
 * a namespace global because the handler can reach no object. The constructor opens it before
 * installing the handlers, and the destructor restores the default handlers before closing it.
 */
#include "EncerramentoPorSinal.h"

#include "platform/db/FbClient.h"
#include "platform/runtime/Encerramento.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
constexpr int kSinais[] = {SIGINT, SIGTERM};

extern "C" void anotarSinal(int sinal)
{
    // write() may change errno, and the code the signal interrupted may be about to read it, so
    // the handler puts errno back as it found it.
    const int errnoSalvo = errno;
    solicitarEncerramento();
    const char byte = char(sinal);
    [[maybe_unused]] const ssize_t escrito = ::write(g_pipe[1], &byte, 1);   // a full pipe already holds a request
    errno = errnoSalvo;
}

void instalar(void (*tratador)(int))
{
    struct sigaction acao = {};
    acao.sa_handler = tratador;
    sigemptyset(&acao.sa_mask);
    for (const int sinal : kSinais)
        sigaddset(&acao.sa_mask, sinal);
    acao.sa_flags = SA_RESTART;   // calls the signal interrupts go on: the running statement is not cut
    for (const int sinal : kSinais)
        ::sigaction(sinal, &acao, nullptr);
}

} // namespace

EncerramentoPorSinal::EncerramentoPorSinal()
{
    limparEncerramento();
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("pipe2 para os sinais de encerramento falhou");
    m_notificador = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, [] {
        char bytes[16];
        // The read end is non-blocking, so this loop stops once the pipe is empty; several signals
        // that arrive together lead to a single exit call.
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::exit(0);
    });
    instalar(anotarSinal);
    fbLeaveSignalsToProgram();
}

EncerramentoPorSinal::~EncerramentoPorSinal()
{
    // The default handlers go back first, so a late signal can no longer write to a descriptor
    // that is about to be closed.
    instalar(SIG_DFL);
    delete m_notificador;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}
