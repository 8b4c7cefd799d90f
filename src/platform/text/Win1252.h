#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the 8-bit code page of the database and of the station's texts.
// Characters outside the code page become '?' (one '?' per character, also for a surrogate pair), the way the
// ERP's own programs store them. The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of
// the same number, so every byte survives a round trip.

QByteArray toWin1252(QStringView text);
QString fromWin1252(QByteArrayView bytes);

// The character's code in Windows-1252 (0..255); '?' (63) when the code page has no such character.
int win1252Code(QChar c);
