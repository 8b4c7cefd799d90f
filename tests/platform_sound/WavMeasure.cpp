#include "platform_sound/WavMeasure.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <stdexcept>

namespace {

uint32_t le32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<uint32_t>(b.constData() + at); }
uint16_t le16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<uint16_t>(b.constData() + at); }

// Positions (in samples, interpolated) where the signal changes sign; zero samples belong to neither side.
std::vector<double> cruzamentosDeZero(const std::vector<int16_t>& x)
{
    std::vector<double> cruzamentos;
    qsizetype anterior = -1;
    for (qsizetype i = 0; i < qsizetype(x.size()); ++i) {
        if (x[i] == 0)
            continue;
        if (anterior >= 0 && (x[anterior] < 0) != (x[i] < 0)) {
            const double a = x[anterior], b = x[i];
            cruzamentos.push_back(double(anterior) + a / (a - b) * double(i - anterior));
        }
        anterior = i;
    }
    return cruzamentos;
}

} // namespace

Wav lerWav(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("WAV não abre: " + caminho.toStdString());
    const QByteArray b = f.readAll();
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        throw std::runtime_error("não é WAV: " + caminho.toStdString());
    Wav wav;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        qsizetype tamanho = le32(b, at + 4);
        const qsizetype corpo = at + 8;
        if (id == "fmt ") {
            wav.canais = le16(b, corpo + 2);
            wav.taxa = int(le32(b, corpo + 4));
            wav.bitsPorAmostra = le16(b, corpo + 14);
        } else if (id == "data") {
            // A header written before the end of the stream may not know the data size yet.
            if (tamanho == 0 || corpo + tamanho > b.size())
                tamanho = b.size() - corpo;
            wav.amostras.resize(size_t(tamanho / 2));
            for (size_t i = 0; i < wav.amostras.size(); ++i)
                wav.amostras[i] = qFromLittleEndian<int16_t>(b.constData() + corpo + 2 * qsizetype(i));
        }
        at = corpo + tamanho + (tamanho & 1);
    }
    return wav;
}

std::vector<TomMedido> medirTons(const Wav& wav)
{
    // Consecutive half-periods of one tone agree closely; a jump of more than 10% starts the next tone. A tone's
    // first crossing may fall across the seam with the previous one, so runs of a few crossings are seams, not tones.
    const std::vector<double> c = cruzamentosDeZero(wav.amostras);
    struct Trecho { size_t primeiro, ultimo; };
    std::vector<Trecho> trechos;
    size_t inicio = 0;
    auto fechar = [&](size_t ultimo) {
        if (ultimo + 1 - inicio >= 10)
            trechos.push_back({inicio, ultimo});
    };
    for (size_t i = 1; i < c.size(); ++i) {
        if (i - inicio < 2)
            continue;
        const double media = (c[i - 1] - c[inicio]) / double(i - 1 - inicio);
        if (std::abs(c[i] - c[i - 1] - media) > 0.1 * media) {
            fechar(i - 1);
            inicio = i;
        }
    }
    if (!c.empty())
        fechar(c.size() - 1);

    std::vector<TomMedido> tons;
    const double total = double(wav.amostras.size());
    for (size_t t = 0; t < trechos.size(); ++t) {
        const double de = t == 0 ? 0.0 : (c[trechos[t - 1].ultimo] + c[trechos[t].primeiro]) / 2;
        const double ate = t + 1 == trechos.size() ? total : (c[trechos[t].ultimo] + c[trechos[t + 1].primeiro]) / 2;
        const double meiosPeriodos = double(trechos[t].ultimo - trechos[t].primeiro);
        const double segundos = (c[trechos[t].ultimo] - c[trechos[t].primeiro]) / wav.taxa;
        tons.push_back({meiosPeriodos / 2 / segundos, (ate - de) * 1000.0 / wav.taxa});
    }
    return tons;
}
