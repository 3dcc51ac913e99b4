/*
 * Converts text to and from Windows-1252, using one table for the 32 codes that differ from
 * Latin-1 and the character's own value elsewhere.
 */
#include "Cp1252.h"

#include <algorithm>
#include <array>

namespace Cp1252 {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A character outside the direct ranges is searched in the table, and its position gives the byte:
// U+2019 is at index 18, so it becomes 0x92.
char byteOf(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch < 0x100)) return char(ch);
    const auto* it = std::find(kHigh.begin(), kHigh.end(), ch);
    return it == kHigh.end() ? '?' : char(0x80 + (it - kHigh.begin()));
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed, and a negative value would miss the range test below.
        const auto byte = uchar(bytes[i]);
        text[i] = byte >= 0x80 && byte < 0xA0 ? QChar(kHigh[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    // Works on UTF-16 units, so a character stored as a surrogate pair becomes two question marks.
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = byteOf(text[i].unicode());
    return bytes;
}

} // namespace Cp1252
