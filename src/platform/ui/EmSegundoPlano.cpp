/*
 * Blocks the caller in a local event loop while a new thread runs the work, then rethrows whatever
 * exception the work left behind.
 */
#include "EmSegundoPlano.h"

#include <QEventLoop>
#include <exception>
#include <thread>

void executarEmSegundoPlano(const std::function<void()>& trabalho)
{
    QEventLoop espera;
    std::exception_ptr erro;
    std::thread linha([&] {
        try {
            trabalho();
        } catch (...) {
            erro = std::current_exception();
        }
        // Queued, so the quit waits in the loop's queue even if the work ends before exec starts.
        QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection);
    });
    espera.exec();
    // Joined before erro is read and before espera goes out of scope.
    linha.join();
    if (erro)
        std::rethrow_exception(erro);
}
