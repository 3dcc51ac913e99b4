/*
 * Drops characters XML cannot hold from texts, and checks that XML is well formed while it is
 * being written. XmlCheckingDevice stands before another device: writeData passes bytes on and
 * parses those accepted, while passOn and readOnly do one half each. check belongs at the end,
 * once the whole document has gone through.
 */
#include "XmlChars.h"

#include <QBuffer>

#include <algorithm>

namespace office {

QString xmlText(const QString& text)
{
    const auto fits = [](QChar c) { return isXmlChar(c.unicode()); };
    if (std::all_of(text.cbegin(), text.cend(), fits)) return text;
    QString kept;
    kept.reserve(text.size());
    std::copy_if(text.cbegin(), text.cend(), std::back_inserter(kept), fits);
    return kept;
}

XmlCheckingDevice::XmlCheckingDevice(QIODevice& out, QString part)
    : m_out(out)
    , m_part(std::move(part))
{
    // Well-formedness alone: prefixes are the document's own business.
    m_reader.setNamespaceProcessing(false);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool XmlCheckingDevice::faulty() const
{
    // Running out of text is no fault until the end: more may follow.
    return m_reader.hasError() && m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError;
}

qint64 XmlCheckingDevice::writeData(const char* data, qint64 size)
{
    const qint64 written = m_out.write(data, size);
    // Only bytes the target took are parsed: if it takes 6 of 10, the other 4 can be sent again
    // without being read twice.
    if (written > 0) readOnly(QByteArrayView(data, qsizetype(written)));
    return written;
}

bool XmlCheckingDevice::passOn(QByteArrayView data)
{
    return m_out.write(data.data(), data.size()) == data.size();
}

void XmlCheckingDevice::readOnly(QByteArrayView data)
{
    // After the first fault nothing more is parsed, so check reports where it happened.
    if (faulty()) return;
    m_reader.addData(data.toByteArray());
    while (!m_reader.atEnd())
        m_reader.readNext();
}

Result<> XmlCheckingDevice::check() const
{
    // Reached only once the root element is closed; a text cut short, or none at all, fails.
    if (m_reader.tokenType() == QXmlStreamReader::EndDocument) return {};
    return Failure(QStringLiteral("La parte %1 del documento no es XML correcto: %2 (línea %3, "
                                  "columna %4)")
                       .arg(m_part, m_reader.errorString())
                       .arg(m_reader.lineNumber())
                       .arg(m_reader.columnNumber()));
}

Result<> checkXml(const QString& part, const QByteArray& xml)
{
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    XmlCheckingDevice checking(nowhere, part);
    checking.write(xml);
    return checking.check();
}

} // namespace office
