#pragma once
#include "platform/sound/Tones.h"

#include <string>
#include <utility>
#include <vector>

// Test double: keeps every (frequency in Hz, duration in ms) asked for, in order, and plays nothing.
class RecordingTones : public Tones
{
public:
    void tocar(int frequenciaHz, int duracaoMs) override { m_tocados.emplace_back(frequenciaHz, duracaoMs); }

    std::string semSom() override { return motivoSemSom; }

    const std::vector<std::pair<int, int>>& tocados() const { return m_tocados; }
    std::string motivoSemSom;   // what semSom answers: a station without sound
    void limpar() { m_tocados.clear(); }

private:
    std::vector<std::pair<int, int>> m_tocados;
};
