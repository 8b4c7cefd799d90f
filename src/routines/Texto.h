#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// The text put on the left with "0" up to `tamanho` characters; a longer text is returned as it is, never cut.
QString completaZeros(const QString& texto, int tamanho);

// Folds the accented letters of Portuguese to their plain letters, "°" and "º" to "o", "ª" to "a", "§" to "Par." and
// drops "´". Other letters ("è", "ñ") are left as they are.
QString removeAcentos(const QString& texto);

// Free text made safe for 7-bit systems: line breaks and runs of spaces collapse to one space (leading spaces go, a
// trailing one may stay), other control characters go, accents are folded, and every character still outside
// 7-bit ASCII becomes a space ("?" for one that Windows-1252 cannot hold, as the 8-bit text would have it).
QString limpaTexto(const QString& texto);

// The text trimmed of spaces and control characters at both ends, with each run of spaces reduced to one.
QString removeEspacosDuplos(const QString& texto);

// Appends to `lista` the trimmed, non-blank pieces of the text cut at `separador`; the list is not cleared first.
void separaTexto(const QString& texto, QChar separador, QStringList& lista);

// Keeps a key typed into a numeric field when it is backspace, a digit or (with `aceitaVirgula`) a comma; any
// other key becomes code 0, which the field ignores.
void filtraTeclaNumerica(QChar& tecla, bool aceitaVirgula);
