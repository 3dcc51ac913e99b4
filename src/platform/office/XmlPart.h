#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstring>

namespace office {

// Whether an element has that name, prefix included ("w:t").
inline bool is(const pugi::xml_node& node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

// Visits the elements under the node in document order; a visit that returns
// false skips what lies under that element. A visit may remove the element.
template <typename Visit> void forEachElement(const pugi::xml_node& node, Visit&& visit)
{
    for (pugi::xml_node child = node.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && visit(child)) forEachElement(child, visit);
        child = next;
    }
}

// Parses one XML part of a package. Whitespace-only text is kept where it is an
// element's only content (a blank run of text), dropped between elements.
Result<> parseXml(pugi::xml_document& doc, const QByteArray& xml);
// Parses a part as its package handed it over: one that could not be read
// fails with the reason it could not.
Result<> parseXml(pugi::xml_document& doc, const Result<QByteArray>& xml);

// The node as unindented XML; a document keeps its declaration.
QByteArray xmlBytes(const pugi::xml_node& node);

// Where an element sits in a part's text: its start tag, its content and its end.
struct ElementSpan {
    qsizetype start = -1;
    qsizetype contentStart = -1;
    qsizetype contentEnd = -1;
    qsizetype end = -1;
};

// The first element of that (unprefixed) name, found in the text without parsing it,
// so that a large part can be cut into pieces; start is -1 when there is none.
ElementSpan findElement(const QByteArray& xml, QByteArrayView name);

inline QString qs(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
inline QString qs(const pugi::xml_text& text)
{
    return QString::fromUtf8(text.get());
}
inline QString qs(const pugi::xml_attribute& attribute)
{
    return QString::fromUtf8(attribute.value());
}

} // namespace office
