#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

namespace office {

// Appends the text as the content of an element: XML-escaped, a carriage
// return written as Excel does (_x000D_), and without the characters XML
// cannot hold (isXmlChar).
void appendCellText(QByteArray& out, QStringView text);
// Appends a <t> element holding the text, keeping blanks at its ends.
void appendTextElement(QByteArray& out, QStringView text);
// Appends a run (r) of a rich text: its properties (rPr) and its text;
// nothing for an empty text.
void appendRun(QByteArray& out, QStringView text, const QByteArray& properties);
// Appends ` name="value"` with the value XML-escaped.
void appendAttribute(QByteArray& out, const char* name, const char* value);

// The text of a string item (si, is): its t, or the t of its runs, _xHHHH_ decoded.
QString itemText(const pugi::xml_node& item);
// Text read from a cell's XML, _xHHHH_ decoded.
QString cellText(const char* utf8);

} // namespace office
