/*
 * Builds, alters and reads back office packages for the tests. Package helpers go through
 * ZipPackage, except the one that patches size fields in the raw bytes of the zip. XML helpers
 * parse a part given as bytes and walk it with forEachElement(), so their lists come in document
 * order. Readers answer a failure with an empty result and writers with false, so a test should
 * check for content it expects and not only for absence. printedPages() chains two LibreOffice
 * conversions and reads the outcome with the same helpers.
 */
#include "OfficeFixtures.h"

#include "LibreOfficeProva.h"

#include "platform/office/XmlPart.h"
#include "platform/office/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>

namespace fixtures {

namespace {

// Visits descendants depth first, each parent before its children; the starting node itself is not
// visited, and text nodes are passed over.
template <typename Visit> void forEachElement(const pugi::xml_node& node, Visit&& visit)
{
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            visit(child);
            forEachElement(child, visit);
        }
    }
}

bool is(const pugi::xml_node& node, const char* name)
{
    // Names are compared with their prefix as written, since pugixml does not resolve namespaces:
    // a part that bound another prefix to the same namespace would not match "w:p".
    return std::strcmp(node.name(), name) == 0;
}

// Joins text from any depth, so the text of a paragraph nested in this one, as in a text box, is
// included too.
QString paragraphText(const pugi::xml_node& paragraph)
{
    QString text;
    forEachElement(paragraph, [&text](const pugi::xml_node& node) {
        if (is(node, "w:t"))
            text += QString::fromUtf8(node.text().get());
        else if (is(node, "w:br"))
            text += u'\n';
        else if (is(node, "w:tab"))
            text += u'\t';
    });
    return text;
}

} // namespace

QString templatePath(const QString& name)
{
    return QStringLiteral(DOVREL_TEMPLATES_DIR "/") + name;
}

QStringList partNames(const QString& package)
{
    office::ZipPackage zip;
    return zip.open(package) ? zip.partNames() : QStringList();
}

QByteArray part(const QString& package, const QString& name)
{
    office::ZipPackage zip;
    const Result<QByteArray> read = zip.open(package) ? zip.part(name) : QByteArray();
    // A package that does not open, an absent part and a part without content all come out as an
    // empty array.
    return read ? *read : QByteArray();
}

bool copyWithParts(const QString& from, const QString& to, const QHash<QString, QByteArray>& parts)
{
    office::ZipPackage zip;
    if (!zip.open(from)) return false;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        zip.setPart(it.key(), it.value());
    return bool(zip.save(to));
}

bool setDeclaredSize(const QString& package, const QString& name, quint32 size)
{
    QFile file(package);
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray zip = file.readAll();
    const auto u16 = [&zip](qsizetype at) {
        return qFromLittleEndian<quint16>(zip.constData() + at);
    };
    const auto u32 = [&zip](qsizetype at) {
        return qFromLittleEndian<quint32>(zip.constData() + at);
    };
    const auto put = [&zip, size](qsizetype at) { qToLittleEndian(size, zip.data() + at); };
    // Walks the central directory records by signature. Each has 46 fixed bytes before its name,
    // which the loop condition makes sure are there; the name's length is at offset 28, the
    // inflated size at 24 and the position of the local header at 42. Comparing the name also
    // passes over a signature that turns up by chance in compressed data.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0 && at + 46 <= zip.size();
         at = zip.indexOf("PK\x01\x02", at + 4)) {
        if (zip.mid(at + 46, u16(at + 28)) != name.toUtf8()) continue;
        put(at + 24);
        // In the local header the inflated size is at offset 22, so an entry whose header starts
        // at byte 100 is patched at bytes 122 to 125.
        put(qsizetype(u32(at + 42)) + 22);
        // Only four-byte fields were overwritten, so the length is unchanged and writing from the
        // start replaces the whole file.
        return file.seek(0) && file.write(zip) == zip.size();
    }
    return false;
}

// The content goes in as raw XML: it has to be well formed with its text already escaped, and may
// use the prefixes w, r and wp declared on the root.
bool makeDocx(const QString& path, const QString& bodyContent)
{
    const QByteArray wordNamespaces =
        R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
        R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")";
    office::ZipPackage zip;
    zip.setPart(
        "[Content_Types].xml",
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
        R"(</Types>)");
    zip.setPart(
        "_rels/.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
        R"(</Relationships>)");
    zip.setPart("word/document.xml", "<w:document " + wordNamespaces + "><w:body>" +
                                         bodyContent.toUtf8() +
                                         "<w:sectPr/></w:body></w:document>");
    return bool(zip.save(path));
}

QByteArray withForbiddenCharacter(QByteArray xml)
{
    for (const char* story : {"<w:body", "<w:hdr", "<w:ftr"})
        if (const qsizetype at = xml.indexOf(story); at >= 0)
            return xml.insert(xml.indexOf('>', at) + 1, "<w:p><w:r><w:t>&#1;</w:t></w:r></w:p>");
    return xml;
}

bool copyTemplateWithForbiddenCharacter(const QString& name, const QString& programFolder)
{
    const QString original = templatePath(name);
    const QString main = QStringLiteral("word/document.xml");
    // The folder is created first because the copy is saved into it; mkpath() also succeeds when
    // it already exists.
    return QDir(programFolder).mkpath("templates") &&
           copyWithParts(original, programFolder + "/templates/" + name,
                         {{main, withForbiddenCharacter(part(original, main))}});
}

QStringList paragraphs(const QByteArray& xml)
{
    pugi::xml_document doc;
    QStringList texts;
    if (!office::parseXml(doc, xml)) return texts;
    forEachElement(doc, [&texts](const pugi::xml_node& node) {
        // A paragraph nested in another gets an entry of its own after its host's, whose text
        // already contains it.
        if (is(node, "w:p")) texts.append(paragraphText(node));
    });
    return texts;
}

int countElements(const QByteArray& xml, const char* name)
{
    // No attribute has an empty name, so each matching element yields one empty value and the size
    // of the list is the count.
    return int(attributeValues(xml, name, "").size());
}

QStringList elementTexts(const QByteArray& xml, const char* name)
{
    pugi::xml_document doc;
    QStringList texts;
    if (!office::parseXml(doc, xml)) return texts;
    forEachElement(doc, [&](const pugi::xml_node& node) {
        if (is(node, name)) texts.append(QString::fromUtf8(node.text().get()));
    });
    return texts;
}

QStringList attributeValues(const QByteArray& xml, const char* element, const char* attribute)
{
    pugi::xml_document doc;
    QStringList values;
    if (!office::parseXml(doc, xml)) return values;
    forEachElement(doc, [&](const pugi::xml_node& node) {
        // An element lacking the attribute still adds an empty string. Lists of two attributes of
        // the same element therefore line up by index, which lets a caller find a cell by one and
        // read the other.
        if (is(node, element)) values.append(QString::fromUtf8(node.attribute(attribute).value()));
    });
    return values;
}

QList<QStringList> printedPages(const QString& document, const QString& folder, QString* error)
{
    const QString pdf = ConverteixAmbLibreOffice(document, "pdf", folder, error);
    if (pdf.isEmpty()) return {};
    // Writer reads a PDF as one text frame per run of text, anchored to its page.
    const QString llegit = ConverteixAmbLibreOffice(pdf, "odt", QDir(folder).filePath("pdf"), error,
                                                    "writer_pdf_import");
    if (llegit.isEmpty()) return {};
    pugi::xml_document doc;
    if (!office::parseXml(doc, part(llegit, "content.xml"))) {
        if (error) *error = "No se puede leer " + llegit;
        return {};
    }
    QList<QStringList> pages;
    forEachElement(doc, [&pages](const pugi::xml_node& node) {
        // An element without the attribute reads as 0 and is skipped, which leaves only those
        // anchored to a page.
        const int page = node.attribute("text:anchor-page-number").as_int();
        if (page < 1) return;
        QString text;
        forEachElement(node, [&text](const pugi::xml_node& inner) {
            for (const pugi::xml_node child : inner.children())
                if (child.type() == pugi::node_pcdata) text += QString::fromUtf8(child.value());
        });
        // Fills in pages passed over so far: if the first frame found is on page 3, lists for
        // pages 1 and 2 are added empty and the text goes to index 2.
        while (pages.size() < page)
            pages.append(QStringList());
        pages[page - 1] << text.trimmed();
    });
    return pages;
}

} // namespace fixtures
