#include "reports/VigiaScript.h"

#include <QJSEngine>

VigiaScript::VigiaScript(std::chrono::milliseconds limite) : m_limite(limite), m_vigia([this] { vigiar(); }) {}

VigiaScript::~VigiaScript()
{
    {
        const std::lock_guard trava(m_trava);
        m_sair = true;
    }
    m_sinal.notify_one();
    m_vigia.join();
}

void VigiaScript::inicio(QJSEngine* motor)
{
    bool acordar = false;
    {
        const std::lock_guard trava(m_trava);
        m_motor = motor;
        m_prazo = std::chrono::steady_clock::now() + m_limite;
        m_interrompido = false;
        acordar = m_ocioso || m_prazo < m_prazoEsperado;
    }
    // A watch already waiting for an earlier deadline finds the new one when it wakes.
    if (acordar)
        m_sinal.notify_one();
}

bool VigiaScript::fim()
{
    const std::lock_guard trava(m_trava);
    if (m_interrompido && m_motor)
        m_motor->setInterrupted(false);
    m_motor = nullptr;
    return std::exchange(m_interrompido, false);
}

void VigiaScript::vigiar()
{
    std::unique_lock trava(m_trava);
    while (!m_sair) {
        if (!m_motor || m_interrompido) {
            m_ocioso = true;
            m_sinal.wait(trava);
            m_ocioso = false;
        } else if (std::chrono::steady_clock::now() >= m_prazo) {
            m_motor->setInterrupted(true);
            m_interrompido = true;
        } else {
            m_prazoEsperado = m_prazo;
            m_sinal.wait_until(trava, m_prazoEsperado);
        }
    }
}
