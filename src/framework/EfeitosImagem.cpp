/*
 * Makes recoloured copies of button pictures, a greyed disabled version and a brightness and
 * contrast change, both by running a per-channel rule over every pixel of an ARGB32 copy.
 */
#include "framework/EfeitosImagem.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest integer, then clamps to 0..255: 270.4 becomes 255 and -3.6 becomes 0.
int limitar(double valor) { return std::clamp(int(std::lround(valor)), 0, 255); }

// Applies `canal` to the red, green and blue of every pixel of a straight-alpha copy of the picture.
template <typename Canal>
QImage porPixel(const QImage& imagem, Canal&& canal)
{
    QImage resultado = imagem.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < resultado.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(resultado.scanLine(y));
        for (int x = 0; x < resultado.width(); ++x)
            linha[x] = canal(linha[x]);
    }
    return resultado;
}

} // namespace

QImage imagemDesabilitada(const QImage& imagem, int contraste)
{
    return porPixel(imagem, [contraste](QRgb p) {
        // Integer mean: (200, 100, 30) gives 110; with contraste 20 the grey becomes 110 + 22 =
        // 132.
        const int media = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
        const int cinza = limitar(media + media * contraste / 100.0);
        return qRgba(cinza, cinza, cinza, qAlpha(p));
    });
}

QImage ajustarBrilhoContraste(const QImage& imagem, int brilho, int contraste)
{
    const auto canal = [brilho, contraste](int c) {
        // Brightness comes before contrast, so contrast works on the brightened value: c = 200
        // with brilho 10 gives 220, then contraste 50 gives 220 + 93 × 0.5 = 266.5, clamped to
        // 255.
        if (brilho != 0)
            c = limitar(c + c * brilho / 100.0);
        if (contraste != 0)
            c = c >= 128 ? limitar(c + (c - 127) * contraste / 100.0) : limitar(c - (127 - c) * contraste / 100.0);
        return c;
    };
    return porPixel(imagem, [&canal](QRgb p) { return qRgba(canal(qRed(p)), canal(qGreen(p)), canal(qBlue(p)), qAlpha(p)); });
}
