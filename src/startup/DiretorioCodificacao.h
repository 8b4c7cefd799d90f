#pragma once
#include <QByteArray>

// The directory server's scrambled answer: S and L (signed 32-bit little-endian), then a zlib stream whose first L
// inflated bytes, combined by exclusive-or with the key table from position S (wrapping at 4096), are the text.
// The key table is ours and fixed: the files a site serves are made with codificarDiretorio (varnek
// --codificar-diretorio), so changing the table breaks every site's directory.
inline constexpr int kTamanhoTabelaChave = 4096;
// Largest text accepted: far beyond any directory, small enough that a zlib bomb costs nothing.
inline constexpr int kLimiteTextoDiretorio = 8 * 1024 * 1024;

// The text of a scrambled answer. Throws EDiretorioError for a body shorter than the header, S outside 0..4095, a
// zlib stream that is broken, truncated, followed by other bytes or inflating past the limit, and L beyond the
// inflated text. L of 0 or less gives the empty text.
QByteArray decodificarDiretorio(const QByteArray& corpo);

// The scrambled answer for a text, from key position `inicio` (0..4095; throws EDiretorioError otherwise or when
// the text passes the limit).
QByteArray codificarDiretorio(const QByteArray& texto, int inicio);
