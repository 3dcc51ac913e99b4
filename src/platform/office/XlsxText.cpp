/*
 * Converts text between QString and the XML of cells, in both directions. Writing builds up one
 * QByteArray: appendRun wraps appendTextElement, which wraps appendCellText, where the escaping is
 * done. Reading goes from itemText to cellText, which undoes the _xHHHH_ escapes. Both directions
 * must agree on what counts as an escape, or a text would come back changed after a save.
 */
#include "XlsxText.h"

#include "XmlChars.h"

#include <QRegularExpression>

#include <cstring>

namespace office {

namespace {

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// "_x" and four hex digits and "_" would read back as an escape: its "_" is escaped.
bool looksLikeEscape(QStringView text, qsizetype at)
{
    // An escape takes seven characters, so the length test comes first and keeps the indexes below
    // in range.
    if (at + 7 > text.size() || text[at + 1] != u'x' || text[at + 6] != u'_') return false;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        if (!isHex(text[i])) return false;
    }
    return true;
}

void appendEscapedChar(QByteArray& out, QChar c)
{
    out += "_x";
    // Padded to four digits, since cellText matches exactly four: a carriage return gives _x000D_,
    // an underscore _x005F_.
    out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '_';
}

} // namespace

void appendCellText(QByteArray& out, QStringView text)
{
    // Plain characters are copied in stretches: plainFrom is the first one not yet dealt with, and
    // a character needing treatment flushes those before it.
    qsizetype plainFrom = 0;
    auto flush = [&](qsizetype upTo) { out += text.mid(plainFrom, upTo - plainFrom).toUtf8(); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char* entity = c == u'&'   ? "&amp;"
                             : c == u'<' ? "&lt;"
                             : c == u'>' ? "&gt;"
                                         : nullptr;
        // A carriage return goes as Excel writes it, which a reader does not
        // turn into a line feed; what XML cannot hold goes.
        const bool dropped = !isXmlChar(c.unicode());
        // The literal text "_x000D_" goes out as "_x005F_x000D_": only its first underscore
        // changes.
        const bool escaped = c == u'\r' || (c == u'_' && looksLikeEscape(text, i));
        if (!entity && !dropped && !escaped) continue;
        flush(i);
        if (entity)
            out += entity;
        else if (escaped)
            appendEscapedChar(out, c);
        plainFrom = i + 1;
    }
    flush(text.size());
}

void appendTextElement(QByteArray& out, QStringView text)
{
    const bool blankEnds = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    out += blankEnds ? "<t xml:space=\"preserve\">" : "<t>";
    appendCellText(out, text);
    out += "</t>";
}

void appendRun(QByteArray& out, QStringView text, const QByteArray& properties)
{
    if (text.isEmpty()) return;
    out += "<r>";
    out += properties;
    appendTextElement(out, text);
    out += "</r>";
}

void appendAttribute(QByteArray& out, const char* name, const char* value)
{
    out += ' ';
    out += name;
    out += "=\"";
    for (const char* c = value; *c; ++c) {
        switch (*c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += *c;
        }
    }
    out += '"';
}

QString cellText(const char* utf8)
{
    QString text = QString::fromUtf8(utf8);
    if (!text.contains(QLatin1StringView("_x"))) return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    // Decoded characters are not scanned again, so "_x005F_x000D_" becomes the text "_x000D_" and
    // not a carriage return.
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += QChar(match.captured(1).toUShort(nullptr, 16));
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString itemText(const pugi::xml_node& item)
{
    if (const pugi::xml_node t = item.child("t")) return cellText(t.text().get());
    QString text;
    // Only r children count, so phonetic runs (rPh) stay out; an item with neither t nor r gives
    // an empty text.
    for (const pugi::xml_node run : item.children("r"))
        text += cellText(run.child("t").text().get());
    return text;
}

} // namespace office
