#pragma once

#include "XlsxNumberFormats.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <pugixml.hpp>

#include <optional>
#include <vector>

struct XlsxTextFont;

namespace office {

// The edges of a cell, as flags.
enum CellEdge { EdgeLeft = 1, EdgeRight = 2, EdgeTop = 4, EdgeBottom = 8 };

// A workbook's cell formats (styles.xml). A cell's style is its index among the cell
// formats; asking for a variant of a style reuses an equal format that exists and
// adds one only when none does.
class XlsxStyles {
public:
    Result<> load(const QByteArray& xml);
    // The style with its number format replaced by the format code.
    int withNumberFormat(int style, const QString& code);
    // The style with a bold font.
    int withBold(int style);
    // The style with thin continuous lines on the edges given (CellEdge flags)
    // besides those it has.
    int withEdges(int style, int edges);
    // The run properties (rPr) that write a part of a cell's text in the
    // style's font, changed by `font` when given: italic when it says so, of
    // its size when it has one.
    QByteArray runProperties(int style, const XlsxTextFont* font = nullptr) const;
    // The edges of the style that have a line (CellEdge flags).
    int edges(int style) const;
    DateKind dateKind(int style) const;
    bool isModified() const { return m_modified; }
    QByteArray toXml() const;

    // The styles of a workbook made from nothing: the default font, fill and border.
    static QByteArray emptyStylesheet();

private:
    int numberFormatId(const QString& code);
    int reuseOrAdd(std::vector<pugi::xml_node>& list, QHash<QByteArray, int>& index,
                   pugi::xml_node candidate);
    pugi::xml_node xfNode(int style) const;
    pugi::xml_node newBorder(size_t from);
    int variant(pugi::xml_node base, const char* part, int id, const char* apply);
    pugi::xml_node section(const char* name);

    pugi::xml_document m_xml;
    std::vector<pugi::xml_node> m_xfs;
    std::vector<pugi::xml_node> m_fonts;
    std::vector<pugi::xml_node> m_borders;
    QHash<QByteArray, int> m_xfIndex;
    QHash<QByteArray, int> m_fontIndex;
    QHash<QByteArray, int> m_borderIndex;
    QHash<QPair<int, int>, int> m_edged;
    QHash<QString, int> m_customFormats;
    QHash<int, QString> m_formatCodes;
    QHash<QPair<int, QString>, int> m_formatted;
    QHash<int, int> m_bolded;
    // A style's formats never change once it is listed (variants are new styles), so its
    // kind is worked out once: every number cell read and every date written asks for it.
    // By style number: a look-up costs an index, not a hash.
    mutable std::vector<std::optional<DateKind>> m_dateKinds;
    bool m_modified = false;
};

} // namespace office
