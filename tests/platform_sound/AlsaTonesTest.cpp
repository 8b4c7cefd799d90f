#include "platform/sound/AlsaTones.h"
#include "platform/sound/BannerTones.h"
#include "platform_sound/WavMeasure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

struct TomEsperado
{
    int frequenciaHz;
    int duracaoMs;
};

// ALSA's default device is pointed at a WAV file through the user's asoundrc before the first ALSA call of the
// process, so the station's own default-device path is what gets measured.
class AlsaTonesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        ASSERT_TRUE(pasta->isValid());
        QDir(pasta->path()).mkpath("alsa");
        QFile asoundrc(pasta->filePath("alsa/asoundrc"));
        ASSERT_TRUE(asoundrc.open(QIODevice::WriteOnly));
        asoundrc.write(QStringLiteral("pcm.!default { type file slave.pcm \"null\" file \"%1\" format \"wav\" }\n")
                           .arg(wavPath()).toUtf8());
        asoundrc.close();
        qputenv("XDG_CONFIG_HOME", pasta->path().toUtf8());
    }
    static void TearDownTestSuite()
    {
        delete pasta;
        pasta = nullptr;
    }

    static QString wavPath() { return pasta->filePath("saida.wav"); }

    // Plays through a fresh default device and returns what reached the WAV once the device is closed.
    static Wav capturar(const std::function<void(Tones&)>& tocar)
    {
        {
            AlsaTones tons;
            tocar(tons);
        }
        return lerWav(wavPath());
    }

    static void conferir(const Wav& wav, const std::vector<TomEsperado>& esperados)
    {
        EXPECT_EQ(wav.taxa, AlsaTones::taxaAmostragem);
        EXPECT_EQ(wav.canais, 1);
        EXPECT_EQ(wav.bitsPorAmostra, 16);
        // Tones follow each other sample for sample: nothing between them, nothing lost.
        size_t amostrasEsperadas = 0;
        for (const auto& e : esperados)
            amostrasEsperadas += size_t(std::lround(AlsaTones::taxaAmostragem * e.duracaoMs / 1000.0));
        EXPECT_EQ(wav.amostras.size(), amostrasEsperadas);

        const std::vector<TomMedido> medidos = medirTons(wav);
        ASSERT_EQ(medidos.size(), esperados.size());
        for (size_t i = 0; i < esperados.size(); ++i) {
            SCOPED_TRACE("tom " + std::to_string(i + 1));
            EXPECT_NEAR(medidos[i].frequenciaHz, esperados[i].frequenciaHz, esperados[i].frequenciaHz * 0.005);
            EXPECT_NEAR(medidos[i].duracaoMs, esperados[i].duracaoMs, 1.0);
        }
        // Faded in and out: the sound starts and stops near silence instead of with a click.
        ASSERT_FALSE(wav.amostras.empty());
        EXPECT_LT(std::abs(wav.amostras.front()), 300);
        EXPECT_LT(std::abs(wav.amostras.back()), 300);
    }

    static QTemporaryDir* pasta;
};

QTemporaryDir* AlsaTonesTest::pasta = nullptr;

TEST_F(AlsaTonesTest, SucessoSaoDoisTonsSubindo)
{
    conferir(capturar(tocarSucesso), {{2450, 120}, {2800, 140}});
}

TEST_F(AlsaTonesTest, RecusaSaoQuatroTonsAlternados)
{
    conferir(capturar(tocarErro), {{1800, 100}, {1450, 100}, {1800, 100}, {1450, 250}});
}

TEST_F(AlsaTonesTest, BannersSeguidosNoMesmoDispositivo)
{
    conferir(capturar([](Tones& t) { tocarErro(t); tocarSucesso(t); }),
             {{1800, 100}, {1450, 100}, {1800, 100}, {1450, 250}, {2450, 120}, {2800, 140}});
}

// Redirects this process's stderr into a file for the life of the object, to see what a library prints there.
class StderrCapturado
{
public:
    explicit StderrCapturado(const QString& arquivo)
    {
        std::fflush(stderr);
        m_original = ::dup(STDERR_FILENO);
        FILE* f = std::fopen(QFile::encodeName(arquivo).constData(), "w");
        ::dup2(::fileno(f), STDERR_FILENO);
        std::fclose(f);
    }
    ~StderrCapturado()
    {
        std::fflush(stderr);
        ::dup2(m_original, STDERR_FILENO);
        ::close(m_original);
    }

private:
    int m_original;
};

TEST_F(AlsaTonesTest, SemDispositivoFicaEmSilencio)
{
    for (const char* dispositivo : {"varnek_dispositivo_inexistente", "hw:77,0", "plughw:77"}) {
        SCOPED_TRACE(dispositivo);
        const QString log = pasta->filePath("stderr.txt");
        {
            StderrCapturado capturado(log);
            AlsaTones tons(dispositivo);
            EXPECT_NO_THROW(tocarErro(tons));
            EXPECT_NO_THROW(tocarSucesso(tons));
        }
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray());
    }
}

TEST_F(AlsaTonesTest, SemSomDizPorQueEVoltaAVerificar)
{
    AlsaTones comSom;
    EXPECT_EQ(comSom.semSom(), "");
    AlsaTones inexistente("varnek_dispositivo_inexistente");
    EXPECT_EQ(inexistente.semSom().rfind("nenhum dispositivo de som varnek_dispositivo_inexistente (", 0), 0u)
        << inexistente.semSom();

    // A device set up during the shift.
    AlsaTones tardio("tardio");
    EXPECT_NE(tardio.semSom(), "");
    const QString asoundrc = pasta->filePath("alsa/asoundrc");
    QFile::copy(asoundrc, asoundrc + ".antes");
    QFile::copy(asoundrc, asoundrc + ".novo");
    QFile novo(asoundrc + ".novo");
    ASSERT_TRUE(novo.open(QIODevice::Append));
    novo.write(QStringLiteral("pcm.tardio { type file slave.pcm \"null\" file \"%1\" format \"wav\" }\n")
                   .arg(pasta->filePath("tardio.wav")).toUtf8());
    novo.close();
    ASSERT_EQ(::rename(QFile::encodeName(asoundrc + ".novo").constData(), QFile::encodeName(asoundrc).constData()), 0);
    EXPECT_EQ(tardio.semSom(), "");
    ::rename(QFile::encodeName(asoundrc + ".antes").constData(), QFile::encodeName(asoundrc).constData());
}

} // namespace
