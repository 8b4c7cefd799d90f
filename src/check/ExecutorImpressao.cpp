/*
 * Runs prints one at a time on a single worker thread, created with the first print and reused
 * after it, and hands each outcome back under the mutex: the thread stores the error text, sets
 * m_temResultado and queues entregar onto the object's thread. Whichever runs entregar first, the
 * queued call or esperar, clears the result and m_ocupado and emits terminado; the other finds
 * nothing and returns.
 */
#include "check/ExecutorImpressao.h"

#include "platform/runtime/Encerramento.h"

#include <chrono>
#include <exception>
#include <utility>

ExecutorImpressao::ExecutorImpressao(QObject* parent) : QObject(parent) {}

ExecutorImpressao::~ExecutorImpressao()
{
    if (!m_linha.joinable())
        return;
    {
        std::unique_lock trava(m_mutex);
        // First the thread must take the handed print, then finish it, so stopping never drops a
        // print that was handed over.
        m_sinal.wait(trava, [this] { return !m_trabalho; });
        m_sinal.wait(trava, [this] { return !m_ocupado || m_temResultado; });
        m_parar = true;
    }
    m_sinal.notify_all();
    m_linha.join();
    // The outcome of the last print still reaches its receivers (the journal keeps what went out).
    entregar();
}

void ExecutorImpressao::iniciar(Trabalho trabalho)
{
    {
        const std::lock_guard trava(m_mutex);
        m_trabalho = std::move(trabalho);
        m_ocupado = true;
    }
    if (!m_linha.joinable())
        m_linha = std::thread([this] { executar(); });
    m_sinal.notify_all();
}

void ExecutorImpressao::executar()
{
    for (;;) {
        Trabalho trabalho;
        {
            std::unique_lock trava(m_mutex);
            m_sinal.wait(trava, [this] { return m_parar || m_trabalho; });
            // The loop ends only on m_parar with no print waiting, so a print handed over is run
            // first.
            if (!m_trabalho)
                return;
            trabalho = std::exchange(m_trabalho, Trabalho());
        }
        QString erro;
        try {
            trabalho();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what()).trimmed();
            if (erro.isEmpty())
                erro = QStringLiteral("erro sem descrição");
        } catch (...) {
            erro = QStringLiteral("erro sem descrição");
        }
        {
            const std::lock_guard trava(m_mutex);
            m_erro = erro;
            m_temResultado = true;
        }
        m_sinal.notify_all();
        QMetaObject::invokeMethod(this, &ExecutorImpressao::entregar, Qt::QueuedConnection);
    }
}

void ExecutorImpressao::entregar()
{
    QString erro;
    {
        const std::lock_guard trava(m_mutex);
        if (!m_temResultado)
            return;   // delivered already by esperar()
        m_temResultado = false;
        erro = std::exchange(m_erro, QString());
        m_ocupado = false;
    }
    emit terminado(erro);
}

bool ExecutorImpressao::esperar()
{
    using namespace std::chrono_literals;
    // This is a loop because emitting terminado lets its receivers start another print, which sets
    // m_ocupado again.
    while (m_ocupado) {
        {
            std::unique_lock trava(m_mutex);
            // In short slices: a signal to end the program is seen within moments.
            while (!m_temResultado) {
                if (encerramentoSolicitado())
                    return false;
                m_sinal.wait_for(trava, 100ms);
            }
        }
        entregar();
    }
    return true;
}
