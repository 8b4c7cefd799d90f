#include "reports/VigiaScript.h"

#include "platform/runtime/Encerramento.h"

#include <QJSEngine>

#include <cstdio>
#include <unistd.h>

namespace {

// How often a running evaluation is looked at: an end request is answered well within a second, and a script
// filling memory is stopped a few hundred megabytes past its limit at most.
constexpr std::chrono::milliseconds kIntervalo{50};

// The process's resident memory, from /proc/self/statm; 0 when it cannot be read.
std::int64_t memoriaResidente()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    if (!statm)
        return 0;
    long long total = 0, residentes = 0;
    const bool lido = std::fscanf(statm, "%lld %lld", &total, &residentes) == 2;
    std::fclose(statm);
    return lido ? residentes * std::int64_t(::sysconf(_SC_PAGESIZE)) : 0;
}

} // namespace

VigiaScript::VigiaScript(std::chrono::milliseconds limite, std::int64_t limiteMemoria)
    : m_limite(limite), m_limiteMemoria(limiteMemoria), m_vigia([this] { vigiar(); })
{
    iniciarDocumento();
}

void VigiaScript::iniciarDocumento()
{
    const std::int64_t memoria = memoriaResidente();
    const std::lock_guard trava(m_trava);
    m_memoriaInicial = m_memoria = memoria;
    m_medidaEm = std::chrono::steady_clock::now();
}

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
        const auto agora = std::chrono::steady_clock::now();
        m_motor = motor;
        m_prazo = agora + m_limite;
        m_interrupcao = Interrupcao::Nenhuma;
        if (passouDaMemoria(agora)) {
            motor->setInterrupted(true);
            m_interrupcao = Interrupcao::Memoria;
        }
        acordar = m_ocioso && m_interrupcao == Interrupcao::Nenhuma;
    }
    if (acordar)
        m_sinal.notify_one();
}

VigiaScript::Interrupcao VigiaScript::fim()
{
    const std::lock_guard trava(m_trava);
    if (m_interrupcao != Interrupcao::Nenhuma && m_motor)
        m_motor->setInterrupted(false);
    m_motor = nullptr;
    return std::exchange(m_interrupcao, Interrupcao::Nenhuma);
}

VigiaScript::Interrupcao VigiaScript::motivo(std::chrono::steady_clock::time_point agora)
{
    if (encerramentoSolicitado())
        return Interrupcao::Encerramento;
    if (agora >= m_prazo)
        return Interrupcao::Tempo;
    return passouDaMemoria(agora) ? Interrupcao::Memoria : Interrupcao::Nenhuma;
}

bool VigiaScript::passouDaMemoria(std::chrono::steady_clock::time_point agora)
{
    // Read at most once an interval, by whichever thread comes first: an evaluation starting, or the watch during a
    // long one. Evaluations too short for the watch to see are measured too, without reading /proc for each.
    if (agora - m_medidaEm >= kIntervalo) {
        m_memoria = memoriaResidente();
        m_medidaEm = agora;
    }
    return m_memoria - m_memoriaInicial > m_limiteMemoria;
}

void VigiaScript::vigiar()
{
    std::unique_lock trava(m_trava);
    while (!m_sair) {
        if (!m_motor || m_interrupcao != Interrupcao::Nenhuma) {
            m_ocioso = true;
            m_sinal.wait(trava);
            m_ocioso = false;
        } else if (const Interrupcao i = motivo(std::chrono::steady_clock::now()); i != Interrupcao::Nenhuma) {
            m_motor->setInterrupted(true);
            m_interrupcao = i;
        } else {
            m_sinal.wait_for(trava, kIntervalo);
        }
    }
}
