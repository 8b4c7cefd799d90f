#pragma once
#include <QString>

#include <cstdint>
#include <vector>

// Reads a 16-bit PCM WAV as ALSA's file device writes it and cuts it into tones by the spacing of its zero
// crossings, so a test can check what was really played: how many samples, which frequencies, how long each.
struct Wav
{
    int taxa = 0;
    int canais = 0;
    int bitsPorAmostra = 0;
    std::vector<int16_t> amostras;
};

struct TomMedido
{
    double frequenciaHz = 0;
    double duracaoMs = 0;
};

Wav lerWav(const QString& caminho);
std::vector<TomMedido> medirTons(const Wav& wav);
