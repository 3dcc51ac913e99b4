/*
 * Turns merge data into comma-separated text and back. Reading decodes all the bytes first; a
 * Reader then walks the text with one position that its methods share and move on. Its record()
 * takes values for as long as a comma follows, then steps over the line end. The first record
 * gives the field names and the later ones the rows, with no check that their lengths agree.
 */
#include "MergeDataFile.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace MergeDataFile {

namespace {

QString decode(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    // Stateless makes a sequence cut off at the end of the bytes an error as well, so such a text
    // is read as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? Cp1252::decode(bytes) : text;
}

QString quoted(const QString& value)
{
    QString out = value;
    return u'"' + out.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

class Reader {
public:
    explicit Reader(QStringView text)
        : m_text(text)
    {
    }
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool atLineEnd() const { return peek() == u'\r' || peek() == u'\n'; }
    void skipLineEnd();
    QStringList record();

private:
    // Past the end this is a null character, equal to no delimiter, so the comparisons need no
    // check of their own.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    bool atValueEnd() const { return atEnd() || atLineEnd() || peek() == u','; }
    QString quotedValue();
    QString bareValue();

    QStringView m_text;
    qsizetype m_pos = 0;
};

QStringList Reader::record()
{
    QStringList values;
    // A comma right before the line end still opens a value: `a,` gives "a" and an empty one.
    for (;;) {
        values.append(peek() == u'"' ? quotedValue() : bareValue());
        if (peek() != u',') break;
        ++m_pos;
    }
    skipLineEnd();
    return values;
}

void Reader::skipLineEnd()
{
    // CR LF, a lone CR and a lone LF each pass as one line end.
    if (peek() == u'\r') ++m_pos;
    if (peek() == u'\n') ++m_pos;
}

QString Reader::quotedValue()
{
    QString value;
    ++m_pos;
    // The text between two quotes goes in whole: a character at a time would
    // make reading a large file slower than merging it.
    while (!atEnd()) {
        const qsizetype quote = m_text.indexOf(u'"', m_pos);
        const qsizetype end = quote < 0 ? m_text.size() : quote;
        value += m_text.sliced(m_pos, end - m_pos);
        m_pos = end;
        if (atEnd()) break;
        ++m_pos;
        // The character after a quote decides: a second quote stands for one in the value, a
        // comma, line end or end of text closes the value, and anything else leaves the quote as
        // text. Both `"a""b"` and `"a"b"` read as a"b.
        if (peek() == u'"') {
            value += u'"';
            ++m_pos;
        } else if (atValueEnd()) {
            return value;
        } else {
            value += u'"'; // a quote the writer did not double
        }
    }
    // Reached when no quote closes the value, which then holds the rest of the text, line breaks
    // included.
    return value;
}

QString Reader::bareValue()
{
    const qsizetype start = m_pos;
    while (!atValueEnd())
        ++m_pos;
    return m_text.mid(start, m_pos - start).toString();
}

} // namespace

QByteArray format(const MergeData& data)
{
    QString text = data.fields.join(u',') + QStringLiteral("\r\n");
    for (const QStringList& row : data.rows) {
        QStringList values;
        values.reserve(row.size());
        for (const QString& value : row)
            values.append(quoted(value));
        text += values.join(u',') + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

MergeData parse(const QByteArray& bytes)
{
    const QString text = decode(bytes);
    Reader reader(text);
    MergeData data;
    if (!reader.atEnd()) data.fields = reader.record();
    while (!reader.atEnd()) {
        // A record of one empty value is written as `""`, so it is not mistaken for a blank line
        // here.
        if (reader.atLineEnd())
            reader.skipLineEnd();
        else
            data.rows.append(reader.record());
    }
    return data;
}

Result<> write(const QString& path, const MergeData& data)
{
    QSaveFile file(path);
    const QByteArray bytes = format(data);
    // The order matters: commit() puts the new file in place of the old one only after every byte
    // was accepted, so a failure before it leaves the old file untouched.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return Failure(QStringLiteral("No se puede escribir %1: %2").arg(path, file.errorString()));
}

Result<MergeData> read(const QString& path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // A file cut short by a read error is not taken for one with fewer records.
    if (file.error() != QFileDevice::NoError)
        return Failure(QStringLiteral("No se puede leer %1: %2").arg(path, file.errorString()));
    return parse(bytes);
}

} // namespace MergeDataFile
