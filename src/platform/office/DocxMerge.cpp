#include "DocxMerge.h"

#include "DocxFieldFiller.h"
#include "DocxRows.h"
#include "DocxSections.h"
#include "MergeCursor.h"
#include "MergeDataFile.h"
#include "MergeSortOrder.h"
#include "XmlPart.h"
#include "ZipPackage.h"

#include <QRegularExpression>

#include <memory>

using namespace office;

namespace {

const QString kDocumentPart = QStringLiteral("word/document.xml");
const QString kSettingsPart = QStringLiteral("word/settings.xml");
const QString kCustomPart = QStringLiteral("docProps/custom.xml");
const char* const kSortProperty = "OrdreCombinacio";

MergeResult failed(const QString& reason)
{
    return {MergeStatus::Failed, reason, {}};
}

struct Story {
    QString part;
    pugi::xml_document xml;
};

// One run of the merge: the template's package and parsed parts, and the records.
class MergeJob {
public:
    MergeJob(const QString& templatePath, MergeData data)
        : m_templatePath(templatePath)
        , m_data(std::move(data))
    {
    }
    MergeResult run(const QString& targetPath);

private:
    bool load();
    bool parsePart(const QString& part, pugi::xml_document& xml);
    MergeSortOrder sortOrder();
    void fillHeadersAndFooters();
    bool repeatBody();
    void dropMergeSettings();

    QString m_templatePath;
    MergeData m_data;
    MergeCursor m_cursor{m_data};
    std::unique_ptr<DocxBodyWriter> m_body;
    bool m_recordsInRows = false; // one document, the records in rows of a table
    ZipPackage m_package;
    pugi::xml_document m_document;
    std::vector<Story> m_margins;
    QStringList m_unknown;
    QString m_error;
};

MergeResult MergeJob::run(const QString& targetPath)
{
    if (!load()) return failed(m_error);
    if (!sortOrder().apply(m_data, &m_error)) return failed(m_error);
    if (m_data.rows.isEmpty()) return {MergeStatus::NothingToMerge, {}, {}};
    if (!repeatBody()) return failed(m_error);
    fillHeadersAndFooters();
    dropMergeSettings();
    if (!m_package.save(targetPath))
        return failed(QStringLiteral("No se puede guardar el documento %1: %2")
                          .arg(targetPath, m_package.errorString()));
    m_unknown += m_cursor.unknownFields();
    m_unknown.removeDuplicates();
    m_unknown.sort();
    return {MergeStatus::Merged, {}, m_unknown};
}

bool MergeJob::load()
{
    if (!m_package.open(m_templatePath)) {
        m_error = QStringLiteral("La plantilla %1 no es un documento de Word (.docx): %2")
                      .arg(m_templatePath, m_package.errorString());
        return false;
    }
    if (!parsePart(kDocumentPart, m_document)) return false;
    if (!m_document.child("w:document").child("w:body")) {
        m_error =
            QStringLiteral("La plantilla %1 no tiene cuerpo de documento").arg(m_templatePath);
        return false;
    }
    static const QRegularExpression margin(QStringLiteral("^word/(header|footer)\\d*\\.xml$"));
    for (const QString& part : m_package.partNames()) {
        if (!margin.match(part).hasMatch()) continue;
        Story& story = m_margins.emplace_back();
        story.part = part;
        if (!parsePart(part, story.xml)) return false;
    }
    return true;
}

bool MergeJob::parsePart(const QString& part, pugi::xml_document& xml)
{
    if (!m_package.contains(part)) {
        m_error = QStringLiteral("La plantilla %1 no tiene la parte %2").arg(m_templatePath, part);
        return false;
    }
    QString reason;
    if (parseXml(xml, m_package.part(part), &reason)) return true;
    m_error = QStringLiteral("La parte %1 de la plantilla %2 está dañada: %3")
                  .arg(part, m_templatePath, reason);
    return false;
}

MergeSortOrder MergeJob::sortOrder()
{
    pugi::xml_document xml;
    if (m_package.contains(kCustomPart) && parseXml(xml, m_package.part(kCustomPart))) {
        const pugi::xml_node property =
            xml.child("Properties").find_child_by_attribute("property", "name", kSortProperty);
        if (property) return MergeSortOrder::fromList(qs(property.first_child().text()));
    }
    if (m_package.contains(kSettingsPart) && parseXml(xml, m_package.part(kSettingsPart))) {
        const pugi::xml_node query = xml.child("w:settings").child("w:mailMerge").child("w:query");
        return MergeSortOrder::fromQuery(qs(query.attribute("w:val")));
    }
    return {};
}

void MergeJob::fillHeadersAndFooters()
{
    for (Story& story : m_margins) {
        MergeCursor record(m_data);
        if (m_recordsInRows) record.toLast();
        fillMergeFields({story.xml.document_element()}, record);
        m_unknown += record.unknownFields();
        m_package.setPart(story.part, xmlBytes(story.xml));
    }
}

// The document is written as the package is saved, copy after copy: of the
// record rows when the template marks them, else of the whole body.
bool MergeJob::repeatBody()
{
    unsigned highestId = highestDrawingId(m_document);
    for (const Story& story : m_margins)
        highestId = std::max(highestId, highestDrawingId(story.xml));
    RecordRows rows;
    if (!findRecordRows(m_document.child("w:document").child("w:body"), rows, &m_error)) {
        m_error = QStringLiteral("Plantilla %1: %2").arg(m_templatePath, m_error);
        return false;
    }
    m_recordsInRows = bool(rows.first);
    if (m_recordsInRows) {
        MergeCursor last(m_data);
        last.toLast();
        m_body = std::make_unique<DocxRowRepeater>(m_document, rows, last, highestId + 1);
        m_unknown += last.unknownFields();
    } else {
        m_body = std::make_unique<DocxBodyRepeater>(m_document, highestId + 1);
    }
    m_package.setPartWriter(kDocumentPart,
                            [this](QIODevice& out) { return m_body->write(out, m_cursor); });
    return true;
}

// The merged document is an ordinary document: Word must not look for the data source.
void MergeJob::dropMergeSettings()
{
    pugi::xml_document settings;
    if (!m_package.contains(kSettingsPart) || !parseXml(settings, m_package.part(kSettingsPart)))
        return;
    pugi::xml_node root = settings.child("w:settings");
    if (root.remove_child("w:mailMerge")) m_package.setPart(kSettingsPart, xmlBytes(settings));
}

} // namespace

DocxMerge::DocxMerge(QString templatePath)
    : m_templatePath(std::move(templatePath))
{
}

MergeResult DocxMerge::merge(const MergeData& data, const QString& targetPath) const
{
    return MergeJob(m_templatePath, data).run(targetPath);
}

MergeResult DocxMerge::mergeFile(const QString& dataFile, const QString& targetPath) const
{
    MergeData data;
    QString error;
    if (!MergeDataFile::read(dataFile, data, &error)) return failed(error);
    return merge(data, targetPath);
}
