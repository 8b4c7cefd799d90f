#pragma once
#include <QImage>

// The picture of a disabled button: every pixel's red, green and blue replaced by the integer mean of the three,
// then brightened by `contraste` percent (c + c × contraste / 100, rounded, at most 255). Transparency is kept.
QImage imagemDesabilitada(const QImage& imagem, int contraste);

// A copy with its brightness and contrast changed by percentages (0 = unchanged). Brightness p moves every channel
// c to c + c × p / 100; contrast q moves it away from the middle: c ≥ 128 to c + (c − 127) × q / 100, lower values
// to c − (127 − c) × q / 100. Results are rounded and kept within 0..255.
QImage ajustarBrilhoContraste(const QImage& imagem, int brilho, int contraste);
