/*
 * Edits a workbook's XML in memory. load() comes first: it finds the workbook part through the
 * package's root relationships and lists the sheets with their parts. Changes go to the parsed
 * documents and set m_modified, and save() writes those documents back to the package.
 * Relationships, content types and workbook must agree, so a new shared part is entered in the
 * first two and a new sheet in all three. The sheet list holds nodes of m_workbook, which must
 * stay in the document as long as the list is used.
 */
#include "XlsxBook.h"

#include "XlsxSheetRenamer.h"
#include "XmlPart.h"

#include <QDir>

#include <cstring>

namespace office {

namespace {

const QString kContentTypesPart = QStringLiteral("[Content_Types].xml");
// Serves twice: as the namespace of the r:id attributes, and as the beginning of the Type of each
// relationship added here.
constexpr const char* kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QString folderOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

// The relationships of a part lie in a _rels folder beside it: "xl/workbook.xml" has
// "xl/_rels/workbook.xml.rels".
QString relationsPartOf(const QString& part)
{
    const QString folder = folderOf(part);
    const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file +
           QStringLiteral(".rels");
}

// Turns a relationship's target into a part name without a leading slash, as the package is asked
// for it. From folder "xl", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", "../a.xml"
// gives "a.xml", and "/xl/styles.xml" gives "xl/styles.xml" whatever the folder.
QString resolve(const QString& folder, const QString& target)
{
    if (target.startsWith(u'/')) return target.mid(1);
    return QDir::cleanPath(folder.isEmpty() ? target : folder + u'/' + target);
}

bool endsWith(const char* text, const QByteArray& end)
{
    const size_t length = std::strlen(text);
    return length >= size_t(end.size()) &&
           std::strcmp(text + length - size_t(end.size()), end.constData()) == 0;
}

// The same word names the relationship and the content type: "worksheet" gives a type that ends in
// "spreadsheetml.worksheet+xml".
QByteArray contentTypeOf(const char* kind)
{
    return "application/vnd.openxmlformats-officedocument.spreadsheetml." + QByteArray(kind) +
           "+xml";
}

// The name of the attribute that holds a relationship id in the workbook (r:id).
QByteArray relationIdAttribute(pugi::xml_node workbook)
{
    // The prefix is the file's own choice. The 6 characters of "xmlns:" are cut off, so a
    // namespace declared as "xmlns:rel" gives "rel:id".
    for (const pugi::xml_attribute attribute : workbook.attributes()) {
        const QByteArray name = attribute.name();
        if (name.startsWith("xmlns:") &&
            std::strcmp(attribute.value(), kRelationshipsNamespace) == 0)
            return name.mid(6) + ":id";
    }
    // No prefix is bound to the namespace yet, so it is declared on the workbook element; without
    // that the new r:id would not be valid XML with namespaces.
    workbook.append_attribute("xmlns:r") = kRelationshipsNamespace;
    return "r:id";
}

// Matches by the ending ":id" because the prefix may vary; "sheetId" has no colon and is not taken
// for it.
QString relationId(const pugi::xml_node& sheet)
{
    for (const pugi::xml_attribute attribute : sheet.attributes()) {
        if (endsWith(attribute.name(), ":id")) return qs(attribute);
    }
    return {};
}

// A workbook's children come in a fixed order; the new one goes after the last of
// those that must precede it.
pugi::xml_node insertAfterAny(pugi::xml_node parent, const char* name,
                              std::initializer_list<const char*> before)
{
    pugi::xml_node after;
    // The names in `before` must be listed in document order, since the last one found wins: with
    // "sheets" and "definedNames" present, the new child goes after "definedNames".
    for (const char* preceding : before) {
        if (pugi::xml_node found = parent.child(preceding)) after = found;
    }
    return after ? parent.insert_child_after(name, after) : parent.prepend_child(name);
}

void setAttribute(pugi::xml_node node, const char* name, const QString& value)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute.set_value(value.toUtf8().constData());
}

} // namespace

Result<> XlsxBook::load(const ZipPackage& package)
{
    const Failure noWorkbook(QStringLiteral("el paquete no tiene libro de trabajo"));
    pugi::xml_document rootRelations;
    if (Result<> parsed = parseXml(m_contentTypes, package.part(kContentTypesPart)); !parsed)
        return parsed;
    if (Result<> parsed = parseXml(rootRelations, package.part(QStringLiteral("_rels/.rels")));
        !parsed)
        return parsed;
    // The workbook's place is not fixed, so it is looked up by the relationship's type. Comparing
    // just the end of the type leaves the namespace before it free.
    const pugi::xml_node office = rootRelations.child("Relationships").find_child([](auto node) {
        return endsWith(node.attribute("Type").value(), "/officeDocument");
    });
    if (!office) return noWorkbook;
    m_workbookPart = resolve({}, qs(office.attribute("Target")));
    m_relationsPart = relationsPartOf(m_workbookPart);
    if (Result<> parsed = parseXml(m_workbook, package.part(m_workbookPart)); !parsed)
        return parsed;
    if (Result<> parsed = parseXml(m_relations, package.part(m_relationsPart)); !parsed)
        return parsed;
    if (!root()) return noWorkbook;
    // The sheet element holds no part name: its relationship id leads to the target, which is
    // relative to the workbook's folder. The list keeps the order of the tabs, so its positions
    // are the ones activeTab counts.
    for (const pugi::xml_node sheet : root().child("sheets").children("sheet")) {
        const QString id = relationId(sheet);
        const pugi::xml_node relation = m_relations.child("Relationships")
                                            .find_child_by_attribute("Id", id.toUtf8().constData());
        const QString part = resolve(folderOf(m_workbookPart), qs(relation.attribute("Target")));
        m_sheets.push_back({qs(sheet.attribute("name")), part, sheet});
    }
    return {};
}

int XlsxBook::sheetIndex(const QString& name) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    }
    return -1;
}

bool XlsxBook::date1904() const
{
    return root().child("workbookPr").attribute("date1904").as_bool();
}

// A missing view or attribute reads as 0, the first sheet.
int XlsxBook::activeSheet() const
{
    return root().child("bookViews").child("workbookView").attribute("activeTab").as_int();
}

pugi::xml_node XlsxBook::relationOfType(const char* kind) const
{
    // The slash makes the whole last segment match, so a kind is not found as the tail of a longer
    // word.
    const QByteArray suffix = '/' + QByteArray(kind);
    return m_relations.child("Relationships").find_child([&suffix](pugi::xml_node node) {
        return endsWith(node.attribute("Type").value(), suffix);
    });
}

QString XlsxBook::existingPart(const char* kind) const
{
    const pugi::xml_node relation = relationOfType(kind);
    return relation ? resolve(folderOf(m_workbookPart), qs(relation.attribute("Target")))
                    : QString();
}

// Enters a missing part in the relationships and content types and returns its name, such as
// "xl/styles.xml" for "styles". The package is not changed here: the caller stores the part's
// content.
QString XlsxBook::sharedPart(const char* kind, const ZipPackage& package)
{
    QString part = existingPart(kind);
    if (!part.isEmpty() && package.contains(part)) return part;
    part = folderOf(m_workbookPart) + u'/' + QLatin1StringView(kind) + QStringLiteral(".xml");
    addRelation(kind, part);
    addContentType(part, kind);
    return part;
}

// The free number is looked for in the package, so the caller must store the returned part there
// before adding another sheet.
QString XlsxBook::addSheet(const QString& name, const ZipPackage& package)
{
    const QString folder = folderOf(m_workbookPart) + QStringLiteral("/worksheets/sheet");
    int number = 1;
    while (package.contains(folder + QString::number(number) + QStringLiteral(".xml")))
        ++number;
    const QString part = folder + QString::number(number) + QStringLiteral(".xml");
    // Sheet ids must be unique but need not follow the order or be without gaps: after ids 1 and 4
    // the new one is 5.
    int sheetId = 0;
    for (const Sheet& sheet : m_sheets)
        sheetId = std::max(sheetId, sheet.node.attribute("sheetId").as_int());
    pugi::xml_node sheets = root().child("sheets");
    pugi::xml_node node = sheets.append_child("sheet");
    setAttribute(node, "name", name);
    node.append_attribute("sheetId") = sheetId + 1;
    setAttribute(node, relationIdAttribute(root()).constData(), addRelation("worksheet", part));
    addContentType(part, "worksheet");
    m_sheets.push_back({name, part, node});
    return part;
}

// `index` must be a position in the list; it is not checked. Defined names are rewritten while
// sheet.name still holds the old name, which the replacement needs. Formulas in the sheets' own
// parts are not touched here.
void XlsxBook::renameSheet(int index, const QString& name)
{
    Sheet& sheet = m_sheets[size_t(index)];
    for (pugi::xml_node defined : root().child("definedNames").children("definedName")) {
        const QString formula = renameSheetInFormula(qs(defined.text()), sheet.name, name);
        defined.text().set(formula.toUtf8().constData());
    }
    setAttribute(sheet.node, "name", name);
    sheet.name = name;
    m_modified = true;
}

void XlsxBook::setActiveSheet(int index)
{
    pugi::xml_node views = root().child("bookViews");
    // The schema wants bookViews before sheets, so it cannot simply be appended.
    if (!views) views = root().insert_child_before("bookViews", root().child("sheets"));
    pugi::xml_node view = views.child("workbookView");
    if (!view) view = views.append_child("workbookView");
    setAttribute(view, "activeTab", QString::number(index));
    // firstSheet is the first tab in view; were it beyond the active one, that tab would be
    // scrolled out of sight.
    if (view.attribute("firstSheet").as_int() > index)
        setAttribute(view, "firstSheet", QString::number(index));
    m_modified = true;
}

// The calculation chain leaves the package at once, while its relationship and content type go
// only from the parsed documents. save() must follow, or the package would still refer to the
// removed part.
void XlsxBook::recalculateOnLoad(ZipPackage& package)
{
    removeRelatedPart("calcChain", package);
    pugi::xml_node calculation = root().child("calcPr");
    if (!calculation)
        calculation = insertAfterAny(
            root(), "calcPr", {"sheets", "functionGroups", "externalReferences", "definedNames"});
    setAttribute(calculation, "fullCalcOnLoad", QStringLiteral("1"));
    m_modified = true;
}

void XlsxBook::save(ZipPackage& package) const
{
    // Without a change the three parts keep the bytes they had, rather than being written anew
    // from the parsed XML.
    if (!m_modified) return;
    package.setPart(m_workbookPart, xmlBytes(m_workbook));
    package.setPart(m_relationsPart, xmlBytes(m_relations));
    package.setPart(kContentTypesPart, xmlBytes(m_contentTypes));
}

QString XlsxBook::addRelation(const char* kind, const QString& part)
{
    pugi::xml_node relations = m_relations.child("Relationships");
    int number = 1;
    // Takes the first free id, filling gaps: beside rId1, rId2 and rId4 the new one is rId3.
    while (
        relations.find_child_by_attribute("Id", ("rId" + QByteArray::number(number)).constData()))
        ++number;
    const QString id = QStringLiteral("rId%1").arg(number);
    const QString folder = folderOf(m_workbookPart);
    // Inside the workbook's folder the target is relative, "worksheets/sheet2.xml"; elsewhere it
    // starts with a slash. resolve() turns both back into the part's name.
    const QString target =
        part.startsWith(folder + u'/') ? part.mid(folder.size() + 1) : u'/' + part;
    pugi::xml_node relation = relations.append_child("Relationship");
    setAttribute(relation, "Id", id);
    setAttribute(relation, "Type",
                 QLatin1StringView(kRelationshipsNamespace) + u'/' + QLatin1StringView(kind));
    setAttribute(relation, "Target", target);
    m_modified = true;
    return id;
}

void XlsxBook::addContentType(const QString& part, const char* kind)
{
    pugi::xml_node types = m_contentTypes.child("Types");
    const QByteArray name = '/' + part.toUtf8();
    // An Override already there for the part is reused, since a part may have only one. PartName
    // starts with a slash, unlike the names used for the package.
    pugi::xml_node type = types.find_child_by_attribute("Override", "PartName", name.constData());
    if (!type) {
        type = types.append_child("Override");
        type.append_attribute("PartName") = name.constData();
    }
    setAttribute(type, "ContentType", QString::fromLatin1(contentTypeOf(kind)));
    m_modified = true;
}

void XlsxBook::removeRelatedPart(const char* kind, ZipPackage& package)
{
    const pugi::xml_node relation = relationOfType(kind);
    if (!relation) return;
    // The name comes from the relationship, so it must be read before that is removed below.
    const QString part = existingPart(kind);
    package.removePart(part);
    // A part with no Override of its own gives a null node here, and removing that does nothing.
    m_contentTypes.child("Types").remove_child(
        m_contentTypes.child("Types").find_child_by_attribute("Override", "PartName",
                                                              ('/' + part.toUtf8()).constData()));
    m_relations.child("Relationships").remove_child(relation);
    m_modified = true;
}

} // namespace office
