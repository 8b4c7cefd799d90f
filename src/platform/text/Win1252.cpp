/*
 * Converts between Qt's UTF-16 text and single Windows-1252 bytes. Code units below 0x80 and from
 * 0xA0 to 0xFF keep their number. Those for bytes 0x80 to 0x9F come from the 32-entry table, read
 * by index when decoding and searched when encoding.
 */
#include "platform/text/Win1252.h"

#include <array>

namespace {

// 0x80..0x9F are the only bytes that differ from Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr int kUnmapped = '?';

int codeOf(char16_t unit)
{
    // For example, 'A' (0x41) stays 0x41 and 'é' (U+00E9) becomes 0xE9 without touching the table.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    // A linear search over the 32 entries: a match at index i is byte 0x80 + i.
    for (int i = 0; i < int(kHighControls.size()); ++i)
        if (kHighControls[i] == unit)
            return 0x80 + i;
    return kUnmapped;
}

} // namespace

int win1252Code(QChar c)
{
    return codeOf(c.unicode());
}

QByteArray toWin1252(QStringView text)
{
    QByteArray out;
    // At most one byte per code unit, and a surrogate pair yields only one.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The low half is skipped, so the high half alone decides the single byte written.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;   // one character, one '?'
        out.append(char(codeOf(c.unicode())));
    }
    return out;
}

QString fromWin1252(QByteArrayView bytes)
{
    // Every byte gives exactly one code unit, so the string is sized once and filled in place.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char b : bytes) {
        // Cast to unsigned so bytes from 0x80 up index the table instead of turning negative.
        const auto code = static_cast<unsigned char>(b);
        *dst++ = QChar(code >= 0x80 && code < 0xA0 ? kHighControls[code - 0x80] : char16_t(code));
    }
    return out;
}
