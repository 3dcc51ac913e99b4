#include "XlsxPlainRows.h"

#include "XlsxCellRef.h"

#include <charconv>
#include <cstring>

namespace office {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Skips blanks; whether there were any.
bool skipBlanks(const char*& p, const char* end)
{
    const char* from = p;
    while (p < end && isBlank(*p))
        ++p;
    return p != from;
}

// Whether `text` is `literal`, compared inline: these are one or two letters.
bool isText(QByteArrayView text, const char* literal)
{
    const size_t n = std::strlen(literal);
    return size_t(text.size()) == n && std::memcmp(text.data(), literal, n) == 0;
}

bool startsWith(const char* p, const char* end, QByteArrayView text)
{
    return end - p >= text.size() && std::memcmp(p, text.data(), size_t(text.size())) == 0;
}

// The name of an element opened at `p` ("<row", "<c"), followed by what may
// follow a name.
bool opens(const char* p, const char* end, QByteArrayView tag)
{
    if (!startsWith(p, end, tag) || end - p == tag.size()) return false;
    const char next = p[tag.size()];
    return isBlank(next) || next == '>' || next == '/';
}

bool isNameChar(char c, bool first)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    return letter || (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
}

// A whole number of nine digits at most, as the XML parser reads it.
bool wholeNumber(QByteArrayView text, int& value)
{
    if (text.isEmpty() || text.size() > 9) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

enum class Tag { Open, Empty, Bad };

// The attributes of a start tag up to its end: each name and value, in
// quotes, without entities or the blanks that the parser would change.
template <typename Take> Tag readAttributes(const char*& p, const char* end, Take take)
{
    for (;;) {
        const bool blank = skipBlanks(p, end);
        if (p == end) return Tag::Bad;
        if (*p == '>') {
            ++p;
            return Tag::Open;
        }
        if (*p == '/') {
            if (end - p < 2 || p[1] != '>') return Tag::Bad;
            p += 2;
            return Tag::Empty;
        }
        if (!blank || !isNameChar(*p, true)) return Tag::Bad;
        const char* name = p;
        while (p < end && isNameChar(*p, false))
            ++p;
        const QByteArrayView nameText(name, p - name);
        if (end - p < 2 || *p != '=' || (p[1] != '"' && p[1] != '\'')) return Tag::Bad;
        const char quote = p[1];
        p += 2;
        const char* value = p;
        while (p < end && *p != quote) {
            if (*p == '&' || *p == '<' || *p == '\t' || *p == '\r' || *p == '\n') return Tag::Bad;
            ++p;
        }
        if (p == end) return Tag::Bad;
        if (!take(nameText, QByteArrayView(value, p - value))) return Tag::Bad;
        ++p;
    }
}

// A number as the sheet reader reads a <v>: leading '+' skipped, then the C
// form. A decimal of fifteen digits at most, the form nearly every number
// takes, is its digits divided by a power of ten: both exact, the quotient is
// the correctly rounded value that std::from_chars gives, at a fraction of
// the cost.
double plainNumber(const char* p, const char* end)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    while (p < end && *p == '+')
        ++p;
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (negative) ++q;
    quint64 mantissa = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; q < end; ++q) {
        if (*q >= '0' && *q <= '9') {
            if (++count > 15) break;
            mantissa = mantissa * 10 + quint64(*q - '0');
            decimals += point;
        } else if (*q == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (q == end && count > 0) {
        const double value = double(mantissa) / kPowers[decimals];
        return negative ? -value : value;
    }
    double value = 0;
    std::from_chars(p, end, value);
    return value;
}

bool isNumberText(QByteArrayView text)
{
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    return !text.isEmpty();
}

// The cell's <v>, or none; false for any other content.
bool readValue(const char*& p, const char* end, QByteArrayView& value, bool& given)
{
    skipBlanks(p, end);
    given = startsWith(p, end, "<v>");
    if (given) {
        p += 3;
        const char* text = p;
        while (p < end && *p != '<')
            ++p;
        value = QByteArrayView(text, p - text);
        if (!startsWith(p, end, "</v>")) return false;
        p += 4;
        skipBlanks(p, end);
    }
    if (!startsWith(p, end, "</c>")) return false;
    p += 4;
    return true;
}

// A cell whose value is a number, a shared text or a flag, typed as the
// reader of plain cells types it.
bool typeCell(XlsxCell& cell, QByteArrayView type, QByteArrayView value, bool given)
{
    using Kind = XlsxCell::Kind;
    if (!given) return type.isEmpty() || isText(type, "n") || isText(type, "b");
    if (type.isEmpty() || isText(type, "n")) {
        if (!isNumberText(value)) return false;
        cell.kind = Kind::Number;
        cell.number = plainNumber(value.data(), value.data() + value.size());
        return true;
    }
    if (isText(type, "s")) {
        cell.kind = Kind::SharedText;
        return wholeNumber(value, cell.index);
    }
    if (isText(type, "b") && (isText(value, "0") || isText(value, "1"))) {
        cell.kind = Kind::Boolean;
        cell.number = isText(value, "1") ? 1 : 0;
        return true;
    }
    return false;
}

bool readCell(const char*& p, const char* end, XlsxCell& cell)
{
    p += 2;
    QByteArrayView type;
    bool reference = false, style = false, typed = false;
    const Tag tag = readAttributes(p, end, [&](QByteArrayView name, QByteArrayView value) {
        if (isText(name, "r") && !reference) {
            reference = true;
            cell.column = columnOfReference(value.data(), value.data() + value.size());
            return true;
        }
        if (isText(name, "s") && !style) return style = wholeNumber(value, cell.style);
        if (isText(name, "t") && !typed) {
            typed = true;
            type = value;
            return true;
        }
        return false;
    });
    if (tag == Tag::Bad) return false;
    QByteArrayView value;
    bool given = false;
    if (tag == Tag::Open && !readValue(p, end, value, given)) return false;
    return typeCell(cell, type, value, given);
}

} // namespace

int columnOfReference(const char* reference, const char* end)
{
    int column = 0;
    while (reference < end && *reference == '$')
        ++reference;
    for (; reference < end && *reference >= 'A' && *reference <= 'Z' &&
           column <= XlsxCellRef::kMaxColumns;
         ++reference)
        column = column * 26 + (*reference - 'A' + 1);
    return column <= XlsxCellRef::kMaxColumns ? column : 0;
}

bool readPlainRow(const char*& at, const char* end, XlsxPlainRow& row)
{
    skipBlanks(at, end);
    if (!opens(at, end, "<row")) return false;
    const char* p = at + 4;
    row.number = 0;
    row.attributes.clear();
    row.cells.clear();
    bool numbered = false;
    const Tag tag = readAttributes(p, end, [&](QByteArrayView name, QByteArrayView value) {
        if (isText(name, "r")) {
            if (numbered) return false;
            numbered = true;
            return wholeNumber(value, row.number);
        }
        if (!isText(name, "spans")) row.attributes.emplace_back(name, value);
        return true;
    });
    if (tag == Tag::Bad) return false;
    if (tag == Tag::Open) {
        for (;;) {
            skipBlanks(p, end);
            if (startsWith(p, end, "</row>")) {
                p += 6;
                break;
            }
            if (!opens(p, end, "<c") || !readCell(p, end, row.cells.emplace_back())) return false;
        }
    }
    at = p;
    return true;
}

} // namespace office
