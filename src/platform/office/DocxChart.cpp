/*
 * Edits a chart inside a Word package through parsed copies of its parts. open() follows
 * relationships from word/document.xml to the chart and on to its workbook; it has to succeed
 * before the other methods, which work on the trees it leaves in Data. setSeries rewrites the
 * references and their cached values, while the fill methods find or make a point's element and
 * replace its fill. setPointPicture writes the image and its content type to the package at once,
 * but the relationship leading to the image waits for store().
 */
#include "platform/office/DocxChart.h"

#include "platform/office/XmlChars.h"
#include "platform/office/XmlPart.h"
#include "platform/office/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const kChartRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The part a relationship's target names, from the folder of the part it belongs to.
QString chartTargetPart(const QString& owner, const QString& target)
{
    // A leading slash counts from the package root, and part names here carry none.
    if (target.startsWith('/')) return target.mid(1);
    // A relative target starts at the owner's folder: "../embeddings/a.xlsx" from
    // "word/charts/chart1.xml" gives "word/embeddings/a.xlsx".
    return QDir::cleanPath(QFileInfo(owner).path() + '/' + target);
}

// Where the relationships of a part are kept.
QString chartRelsPart(const QString& part)
{
    const QFileInfo info(part);
    // "word/document.xml" gives "word/_rels/document.xml.rels".
    return info.path() + "/_rels/" + info.fileName() + ".rels";
}

// The target of the first relationship whose type ends with `type`, or of the id.
pugi::xml_node chartRelationship(const pugi::xml_document& rels, const char* attribute,
                                 const QString& value)
{
    for (pugi::xml_node r : rels.document_element().children("Relationship")) {
        const QString v = office::qs(r.attribute(attribute));
        // Types are long URIs, so only their ending is compared; an id has to match whole. The
        // string_view makes this a comparison of text, not of pointers.
        if (attribute == std::string_view("Type") ? v.endsWith(value) : v == value) return r;
    }
    return {};
}

// Also the list of accepted formats: setPointPicture refuses an extension that has no entry here.
// Keys are lower case, so the extension is lowered before the lookup.
const QHash<QString, QString>& chartImageTypes()
{
    static const QHash<QString, QString> types = {{"png", "image/png"},
                                                  {"jpg", "image/jpeg"},
                                                  {"jpeg", "image/jpeg"},
                                                  {"gif", "image/gif"},
                                                  {"bmp", "image/bmp"}};
    return types;
}

// A share as Spanish writes it, "50,00 %", whatever the reader's own
// settings: the language the format names gives it its decimal comma.
const char* const kSharePercent = "[$-C0A]0.00\\ %";

void setChartText(pugi::xml_node node, const QString& text)
{
    node.text().set(office::xmlText(text).toUtf8().constData());
}

} // namespace

// What the methods share between open() and store(). The package is held by reference and must
// outlive the chart.
struct DocxChart::Data {
    explicit Data(office::ZipPackage& p)
        : package(p)
    {
    }

    office::ZipPackage& package;
    QString chartPart;
    QString workbookPart;
    pugi::xml_document chart;
    pugi::xml_document rels;
    QByteArray workbook;
    int pictures = 0;

    // Looked up afresh on each call; a null node when the chart has no series.
    pugi::xml_node series() const { return chart.select_node("//c:ser").node(); }
    pugi::xml_node point(int index);
    void setReference(const char* kind, const QString& formula, const QStringList& texts,
                      const QList<double>& numbers);
};

DocxChart::DocxChart(office::ZipPackage& package)
    : m_data(new Data(package))
{
}

// Defined here, where Data is complete, because unique_ptr needs the full type to delete it.
DocxChart::~DocxChart() = default;

Result<> DocxChart::open()
{
    Data& d = *m_data;
    pugi::xml_document documentRels;
    const QString document = "word/document.xml";
    if (Result<> parsed = office::parseXml(documentRels, d.package.part(chartRelsPart(document)));
        !parsed)
        return parsed;
    // The first chart is the first in the order of the relationship entries, which need not be the
    // order of the text.
    const pugi::xml_node r = chartRelationship(documentRels, "Type", "/chart");
    if (!r) return Failure("El documento no tiene ningún gráfico");
    d.chartPart = chartTargetPart(document, office::qs(r.attribute("Target")));
    if (Result<> parsed = office::parseXml(d.chart, d.package.part(d.chartPart)); !parsed)
        return parsed;
    if (Result<> parsed = office::parseXml(d.rels, d.package.part(chartRelsPart(d.chartPart)));
        !parsed)
        return parsed;
    const pugi::xml_node external = d.chart.document_element().child("c:externalData");
    const pugi::xml_node book =
        chartRelationship(d.rels, "Id", office::qs(external.attribute("r:id")));
    // A chart without a workbook is still opened: workbookPart stays empty, and workbook() reports
    // the failure if it is asked.
    if (book) d.workbookPart = chartTargetPart(d.chartPart, office::qs(book.attribute("Target")));
    const pugi::xml_node ser = d.series();
    // setReference fills these three elements but does not create them, so a series lacking one is
    // refused before anything is edited.
    if (!ser || !ser.child("c:tx") || !ser.child("c:cat") || !ser.child("c:val"))
        return Failure("El gráfico no tiene una serie con nombre, categorías y valores");
    return {};
}

Result<QByteArray> DocxChart::workbook() const
{
    // Reads the package's workbook, not the bytes given to setWorkbook, which wait in Data until
    // store().
    if (m_data->workbookPart.isEmpty() || !m_data->package.contains(m_data->workbookPart))
        return Failure("El gráfico no tiene ningún libro de datos");
    return m_data->package.part(m_data->workbookPart);
}

void DocxChart::setWorkbook(const QByteArray& xlsx)
{
    m_data->workbook = xlsx;
}

// The series' name, categories or values (c:tx, c:cat, c:val): the formula
// and the values cached, numbers for the values and texts for the others.
void DocxChart::Data::setReference(const char* kind, const QString& formula,
                                   const QStringList& texts, const QList<double>& numbers)
{
    const bool numeric = std::string_view(kind) == "c:val";
    pugi::xml_node holder = series().child(kind);
    // Everything the element held goes, so no old reference or cached point is left beside the new
    // ones.
    holder.remove_children();
    pugi::xml_node ref = holder.append_child(numeric ? "c:numRef" : "c:strRef");
    setChartText(ref.append_child("c:f"), formula);
    pugi::xml_node cache = ref.append_child(numeric ? "c:numCache" : "c:strCache");
    if (numeric) setChartText(cache.append_child("c:formatCode"), kSharePercent);
    const qsizetype count = numeric ? numbers.size() : texts.size();
    // The count comes before the points and their indexes run from 0, so three values give a
    // ptCount of 3 and idx 0, 1 and 2.
    cache.append_child("c:ptCount").append_attribute("val") = int(count);
    for (qsizetype i = 0; i < count; ++i) {
        pugi::xml_node pt = cache.append_child("c:pt");
        pt.append_attribute("idx") = int(i);
        // QString::number writes a decimal point whatever the locale, as XML numbers need. Fifteen
        // significant digits turn a third into 0.333333333333333.
        setChartText(pt.append_child("c:v"),
                     numeric ? QString::number(numbers[i], 'g', 15) : texts[i]);
    }
}

void DocxChart::setSeries(const QString& sheet, const QString& name, const QStringList& categories,
                          const QList<double>& values)
{
    Data& d = *m_data;
    // Row 1 holds the name, so three values end at row 4 and the categories become "$A$2:$A$4"
    // after the sheet's name. The range follows the number of values, so `categories` should be as
    // long as `values`.
    const QString last = QString::number(values.size() + 1);
    const QString prefix = sheet + "!$";
    d.setReference("c:tx", prefix + "B$1", {name}, {});
    d.setReference("c:cat", prefix + "A$2:$A$" + last, categories, {});
    d.setReference("c:val", prefix + "B$2:$B$" + last, {}, values);
    // Labels keep the rest of their formatting. A series whose labels have no number format of
    // their own gets none here.
    if (pugi::xml_attribute label = d.series().child("c:dLbls").child("c:numFmt").attribute(
            "formatCode"))
        label.set_value(kSharePercent);
}

// The point's formatting, made where the series' schema places it: after
// the name, the series' own formatting and its explosion, before the
// other points' that follow it, the labels and the data.
pugi::xml_node DocxChart::Data::point(int index)
{
    pugi::xml_node ser = series();
    pugi::xml_node after;
    for (pugi::xml_node n : ser.children()) {
        const std::string_view name = n.name();
        // An existing point is returned with its formatting, so repeated calls for one index do
        // not add a second element.
        if (name == "c:dPt" && n.child("c:idx").attribute("val").as_int() == index) return n;
        if (name == "c:idx" || name == "c:order" || name == "c:tx" || name == "c:spPr" ||
            name == "c:explosion" ||
            (name == "c:dPt" && n.child("c:idx").attribute("val").as_int() < index))
            after = n;
    }
    pugi::xml_node dPt =
        after ? ser.insert_child_after("c:dPt", after) : ser.prepend_child("c:dPt");
    dPt.append_child("c:idx").append_attribute("val") = index;
    // In a new point this is also the element after which filledWith places the shape properties.
    dPt.append_child("c:bubble3D").append_attribute("val") = 0;
    return dPt;
}

// The point's shape properties without fill, a line kept: the fill given
// goes first, where the schema places it.
static pugi::xml_node filledWith(pugi::xml_node dPt, const char* fill)
{
    pugi::xml_node spPr = dPt.child("c:spPr");
    // Shape properties already there are reused, which is what keeps an outline set on the point.
    if (!spPr) spPr = dPt.insert_child_after("c:spPr", dPt.child("c:bubble3D"));
    for (const char* old :
         {"a:noFill", "a:solidFill", "a:gradFill", "a:blipFill", "a:pattFill", "a:grpFill"})
        while (spPr.remove_child(old)) {
        }
    // The new fill is returned empty for the caller to complete. Since older fills of each kind
    // are gone, the last call for a point decides its look.
    return spPr.prepend_child(fill);
}

void DocxChart::clearPointFill(int index)
{
    // An explicit a:noFill is written because a point with no fill element would take the series'
    // fill or an automatic one.
    filledWith(m_data->point(index), "a:noFill");
}

void DocxChart::setPointColour(int index, const QString& rgb)
{
    // a:srgbClr takes six hex digits without a '#': "FF0000" is red.
    filledWith(m_data->point(index), "a:solidFill")
        .append_child("a:srgbClr")
        .append_attribute("val") = rgb.toUtf8().constData();
}

Result<> DocxChart::setPointPicture(int index, const QString& imagePath)
{
    Data& d = *m_data;
    const QString extension = QFileInfo(imagePath).suffix().toLower();
    QFile file(imagePath);
    // The extension is checked before the file is opened, and both before anything changes: a
    // refused picture uses no number and leaves chart and package as they were.
    if (!chartImageTypes().contains(extension) || !file.open(QIODevice::ReadOnly))
        return Failure("No se puede leer la imagen " + imagePath);
    // The counter names both the relationship and the image, so the first PNG is "rIdDovrel1" and
    // "media/dovrel-logo1.png", and two pictures set through this object never share a name.
    const QString id = QString("rIdDovrel%1").arg(++d.pictures);
    const QString media = QString("media/dovrel-logo%1.%2").arg(d.pictures).arg(extension);
    d.package.setPart("word/" + media, file.readAll());
    pugi::xml_node r = d.rels.document_element().append_child("Relationship");
    r.append_attribute("Id") = id.toUtf8().constData();
    r.append_attribute("Type") = (QString(kChartRelationships) + "/image").toUtf8().constData();
    // The part is named from the package root but the target from the chart's folder, hence
    // "word/" above and "../" here.
    r.append_attribute("Target") = ("../" + media).toUtf8().constData();
    pugi::xml_node blip = filledWith(d.point(index), "a:blipFill");
    // The picture is tied to the fill by this id alone, which is resolved through the chart's
    // relationships.
    blip.append_child("a:blip").append_attribute("r:embed") = id.toUtf8().constData();
    blip.append_child("a:stretch").append_child("a:fillRect");

    pugi::xml_document types;
    if (Result<> parsed = office::parseXml(types, d.package.part("[Content_Types].xml")); !parsed)
        return parsed;
    // One entry serves all images of an extension. As the new list goes into the package at once,
    // a second PNG finds the first one's entry; "jpg" and "jpeg" count as different extensions.
    for (pugi::xml_node def : types.document_element().children("Default"))
        if (office::qs(def.attribute("Extension")).toLower() == extension) return {};
    pugi::xml_node def = types.document_element().prepend_child("Default");
    def.append_attribute("Extension") = extension.toUtf8().constData();
    def.append_attribute("ContentType") = chartImageTypes()[extension].toUtf8().constData();
    d.package.setPart("[Content_Types].xml", office::xmlBytes(types));
    return {};
}

void DocxChart::store()
{
    Data& d = *m_data;
    d.package.setPart(d.chartPart, office::xmlBytes(d.chart));
    // Goes with the chart, whose picture fills refer to ids that exist only in this part.
    d.package.setPart(chartRelsPart(d.chartPart), office::xmlBytes(d.rels));
    // Without a new workbook, the one in the package is left untouched.
    if (!d.workbook.isEmpty()) d.package.setPart(d.workbookPart, d.workbook);
}
