#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>

namespace office {

// Whether XML can hold the character at all, raw or as a reference: not the
// controls other than tab, line feed and carriage return, nor U+FFFE and
// U+FFFF.
constexpr bool isXmlChar(char16_t c)
{
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == u'\t' || c == u'\n' || c == u'\r';
}

// The text without the characters XML cannot hold. A name or a remark pasted
// with one of them would make a part that no reader opens: they are dropped
// wherever a value is written into a document.
QString xmlText(const QString& text);

// Passes what is written on to another device, reading it as XML on the way,
// so that a part is known to be well-formed once written without being read
// again.
class XmlCheckingDevice : public QIODevice {
public:
    // Open for writing, in front of `out`; `part` names the part in failures.
    XmlCheckingDevice(QIODevice& out, QString part);

    // Whether what was written is one whole well-formed XML document, as a
    // conforming reader takes it; the failure says where it is not.
    Result<> check() const;
    // Passes the data on unread: a piece whose shape the reader was given.
    bool passOn(QByteArrayView data);
    // Reads the data without passing it on: the shape of what is passed on.
    void readOnly(QByteArrayView data);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool faulty() const;

    QIODevice& m_out;
    QString m_part;
    QXmlStreamReader m_reader;
};

// The same for a part written whole.
Result<> checkXml(const QString& part, const QByteArray& xml);

} // namespace office
