#include "platform/sound/AlsaTones.h"

#include "platform/text/ErroSistema.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <cmath>
#include <mutex>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr int amostrasRampa = AlsaTones::taxaAmostragem * 2 / 1000;
constexpr double amplitude = 0.5 * 32767;
constexpr unsigned latenciaUs = 100000;
constexpr auto pausaAposFalha = std::chrono::seconds(10);

// alsa-lib prints its own failures on stderr; a station without sound is normal, not news.
void silenciarErrosAlsa(const char*, int, const char*, int, const char*, ...) {}

std::vector<int16_t> sinusoide(int frequenciaHz, int duracaoMs)
{
    const auto total = static_cast<size_t>(std::llround(double(AlsaTones::taxaAmostragem) * duracaoMs / 1000.0));
    std::vector<int16_t> amostras(total);
    const double passo = 2 * std::numbers::pi * frequenciaHz / AlsaTones::taxaAmostragem;
    for (size_t i = 0; i < total; ++i) {
        const size_t daBorda = std::min(i, total - 1 - i);
        const double rampa = daBorda < amostrasRampa
            ? 0.5 * (1 - std::cos(std::numbers::pi * double(daBorda) / amostrasRampa))
            : 1.0;
        amostras[i] = static_cast<int16_t>(std::lround(amplitude * rampa * std::sin(passo * double(i))));
    }
    return amostras;
}

} // namespace

AlsaTones::AlsaTones(std::string dispositivo)
    : m_dispositivo(std::move(dispositivo))
{
    static std::once_flag silenciado;
    std::call_once(silenciado, [] { snd_lib_error_set_handler(silenciarErrosAlsa); });
}

AlsaTones::~AlsaTones()
{
    if (m_pcm)
        snd_pcm_close(m_pcm);
}

void AlsaTones::tocar(int frequenciaHz, int duracaoMs)
{
    if (frequenciaHz <= 0 || duracaoMs <= 0 || (!m_pcm && !abrir()))
        return;
    const std::vector<int16_t> amostras = sinusoide(frequenciaHz, duracaoMs);
    if (snd_pcm_prepare(m_pcm) < 0) {
        desistir();
        return;
    }
    size_t escritas = 0;
    while (escritas < amostras.size()) {
        snd_pcm_sframes_t n = snd_pcm_writei(m_pcm, amostras.data() + escritas, amostras.size() - escritas);
        if (n < 0)
            n = snd_pcm_recover(m_pcm, int(n), 1);
        if (n < 0) {
            desistir();
            return;
        }
        escritas += size_t(n);
    }
    if (snd_pcm_drain(m_pcm) < 0)
        desistir();
}

std::string AlsaTones::semSom()
{
    if (m_pcm)
        return {};
    // A check asked for now reads the sound configuration again (a device set up since the program started).
    snd_config_update_free_global();
    m_proximaTentativa = {};
    if (abrir())
        return {};
    // A sound device the user may not open belongs to the group "audio".
    if (m_erro == -EACCES || m_erro == -EPERM)
        return "sem permissão no dispositivo de som " + m_dispositivo + " (o usuário precisa do grupo audio)";
    // A system error in Portuguese; the library's own errors in its words.
    const std::string motivo = m_erro < 0 && -m_erro < SND_ERROR_BEGIN ? textoErroSistema(-m_erro).toStdString()
                                                                         : std::string(snd_strerror(m_erro));
    return "nenhum dispositivo de som " + m_dispositivo + " (" + motivo + ")";
}

bool AlsaTones::abrir()
{
    if (std::chrono::steady_clock::now() < m_proximaTentativa)
        return false;
    // Opened without blocking so a device held by another program fails at once instead of waiting for it.
    snd_pcm_t* pcm = nullptr;
    if (const int erro = snd_pcm_open(&pcm, m_dispositivo.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK); erro < 0) {
        m_erro = erro;
        m_proximaTentativa = std::chrono::steady_clock::now() + pausaAposFalha;
        return false;
    }
    m_pcm = pcm;
    int erro = snd_pcm_nonblock(m_pcm, 0);
    if (erro >= 0)
        erro = snd_pcm_set_params(m_pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, taxaAmostragem, 1,
                                  latenciaUs);
    if (erro < 0) {
        m_erro = erro;
        desistir();
        return false;
    }
    return true;
}

// The device stopped working (unplugged, taken away): close it and stay silent until the next attempt is due.
void AlsaTones::desistir()
{
    snd_pcm_close(m_pcm);
    m_pcm = nullptr;
    m_proximaTentativa = std::chrono::steady_clock::now() + pausaAposFalha;
}
