#pragma once
#include "platform/sound/Tones.h"

#include <chrono>
#include <string>

struct _snd_pcm;

// Tones on an ALSA playback device (the desktop's "default" unless told otherwise): each tone is a sine of exactly
// the asked duration, 44100 Hz mono 16-bit, with a 2 ms fade at both ends so it starts and stops without a click.
// tocar returns once the tone has been played out. A station without a sound device stays silent (semSom says why):
// a failed open is tried again only after a pause, so a refusal's four tones never pay for four failed opens, and
// a device that appears later is taken then.
class AlsaTones : public Tones
{
public:
    explicit AlsaTones(std::string dispositivo = "default");
    ~AlsaTones() override;
    AlsaTones(const AlsaTones&) = delete;
    AlsaTones& operator=(const AlsaTones&) = delete;

    void tocar(int frequenciaHz, int duracaoMs) override;
    std::string semSom() override;

    static constexpr int taxaAmostragem = 44100;

private:
    bool abrir();
    void desistir();

    std::string m_dispositivo;
    _snd_pcm* m_pcm = nullptr;
    std::chrono::steady_clock::time_point m_proximaTentativa{};
    int m_erro = 0;   // ALSA's error of the last failed open or set-up
};
