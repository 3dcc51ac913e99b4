#include "DocxMerge.h"

#include "DocxBodyPieces.h"
#include "DocxFieldFiller.h"
#include "DocxRows.h"
#include "DocxSections.h"
#include "MergeCursor.h"
#include "MergeDataFile.h"
#include "MergeSortOrder.h"
#include "XmlChars.h"
#include "XmlPart.h"
#include "ZipPackage.h"

#include <QRegularExpression>

#include <memory>
#include <optional>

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

MergeResult failed(const Failure& failure)
{
    return failed(failure.text());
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
    Result<> load();
    Result<> parseDocument();
    bool parseInPieces(QByteArray xml);
    // The part parsed, from its text when the caller read it already.
    Result<> parsePart(const QString& part, pugi::xml_document& xml,
                       const std::optional<Result<QByteArray>>& read = std::nullopt);
    Result<bool> parseOptionalPart(const QString& part, pugi::xml_document& xml);
    Result<MergeSortOrder> sortOrder();
    Result<> fillHeadersAndFooters();
    Result<> repeatBody();
    unsigned lastDrawingId() const;
    Result<> dropMergeSettings();
    Result<> setCheckedPart(const QString& part, const QByteArray& xml);

    QString m_templatePath;
    MergeData m_data;
    MergeCursor m_cursor{m_data};
    std::unique_ptr<DocxBodyWriter> m_body;
    bool m_recordsInRows = false; // one document, the records in rows of a table
    ZipPackage m_package;
    pugi::xml_document m_document;
    std::optional<DocxBodyPieces> m_content; // the body's content, out of m_document
    std::vector<Story> m_margins;
    QStringList m_unknown;
    std::optional<Failure> m_malformed; // why the part written was no XML
};

MergeResult MergeJob::run(const QString& targetPath)
{
    if (const Result<> loaded = load(); !loaded) return failed(loaded.failure());
    const Result<MergeSortOrder> order = sortOrder();
    if (!order) return failed(order.failure());
    if (const Result<> sorted = order->apply(m_data); !sorted) return failed(sorted.failure());
    if (m_data.rows.isEmpty()) return {MergeStatus::NothingToMerge, {}, {}};
    if (const Result<> repeated = repeatBody(); !repeated) return failed(repeated.failure());
    if (const Result<> filled = fillHeadersAndFooters(); !filled) return failed(filled.failure());
    if (const Result<> dropped = dropMergeSettings(); !dropped) return failed(dropped.failure());
    if (const Result<> saved = m_package.save(targetPath); !saved)
        return failed(m_malformed ? *m_malformed
                                  : Failure(QStringLiteral("No se puede guardar el documento %1: %2")
                                                .arg(targetPath, saved.failure().text())));
    m_unknown += m_cursor.unknownFields();
    m_unknown.removeDuplicates();
    m_unknown.sort();
    return {MergeStatus::Merged, {}, m_unknown};
}

Result<> MergeJob::load()
{
    if (const Result<> opened = m_package.open(m_templatePath); !opened)
        return Failure(QStringLiteral("La plantilla %1 no es un documento de Word (.docx): %2")
                           .arg(m_templatePath, opened.failure().text()));
    if (Result<> parsed = parseDocument(); !parsed) return parsed;
    if (!m_document.child("w:document").child("w:body"))
        return Failure(
            QStringLiteral("La plantilla %1 no tiene cuerpo de documento").arg(m_templatePath));
    static const QRegularExpression margin(QStringLiteral("^word/(header|footer)\\d*\\.xml$"));
    for (const QString& part : m_package.partNames()) {
        if (!margin.match(part).hasMatch()) continue;
        Story& story = m_margins.emplace_back();
        story.part = part;
        if (Result<> parsed = parsePart(part, story.xml); !parsed) return parsed;
    }
    return {};
}

// A large body is never parsed whole: the document is parsed without the
// body's content, which is read a piece at a time as copies are compiled.
// A template of an ordinary size, one whose record rows are marked, whose
// text cannot be cut so, or that is damaged is parsed whole instead. Cutting
// a small body costs more than its tree, and a template of record rows
// would be parsed twice. The part is read once unless a large body could
// not be cut.
Result<> MergeJob::parseDocument()
{
    constexpr qsizetype kLargeBody = 1 << 17; // two pieces
    if (!m_package.contains(kDocumentPart)) return parsePart(kDocumentPart, m_document);
    Result<QByteArray> xml = m_package.part(kDocumentPart);
    if (!xml || xml->size() < kLargeBody) return parsePart(kDocumentPart, m_document, xml);
    if (parseInPieces(std::move(xml.value()))) return {};
    return parsePart(kDocumentPart, m_document);
}

bool MergeJob::parseInPieces(QByteArray xml)
{
    std::optional<BodyCut> cut = cutBody(std::move(xml));
    if (cut && parseXml(m_document, cut->frame) &&
        !marksRecordRows(m_document.child("w:document").child("w:body")))
        m_content = DocxBodyPieces::cut(std::move(cut->content), std::move(cut->elementEnds));
    if (m_content && !m_content->marksRecordRows()) return true;
    m_content.reset();
    m_document.reset();
    return false;
}

Result<> MergeJob::parsePart(const QString& part, pugi::xml_document& xml,
                             const std::optional<Result<QByteArray>>& read)
{
    if (!m_package.contains(part))
        return Failure(
            QStringLiteral("La plantilla %1 no tiene la parte %2").arg(m_templatePath, part));
    const Result<> parsed = parseXml(xml, read ? *read : m_package.part(part));
    if (parsed) return {};
    return Failure(QStringLiteral("La parte %1 de la plantilla %2 está dañada: %3")
                       .arg(part, m_templatePath, parsed.failure().text()));
}

// A part the template may lack: false when it does. One it has but that is
// damaged fails as a part it must have does.
Result<bool> MergeJob::parseOptionalPart(const QString& part, pugi::xml_document& xml)
{
    if (!m_package.contains(part)) return false;
    if (Result<> parsed = parsePart(part, xml); !parsed) return parsed.failure();
    return true;
}

Result<MergeSortOrder> MergeJob::sortOrder()
{
    pugi::xml_document xml;
    const Result<bool> custom = parseOptionalPart(kCustomPart, xml);
    if (!custom) return custom.failure();
    if (*custom) {
        const pugi::xml_node property =
            xml.child("Properties").find_child_by_attribute("property", "name", kSortProperty);
        if (property) return MergeSortOrder::fromList(qs(property.first_child().text()));
    }
    const Result<bool> settings = parseOptionalPart(kSettingsPart, xml);
    if (!settings) return settings.failure();
    if (!*settings) return MergeSortOrder();
    const pugi::xml_node query = xml.child("w:settings").child("w:mailMerge").child("w:query");
    return MergeSortOrder::fromQuery(qs(query.attribute("w:val")));
}

Result<> MergeJob::fillHeadersAndFooters()
{
    for (Story& story : m_margins) {
        MergeCursor record(m_data);
        if (m_recordsInRows) record.toLast();
        fillMergeFields({story.xml.document_element()}, record);
        m_unknown += record.unknownFields();
        if (Result<> set = setCheckedPart(story.part, xmlBytes(story.xml)); !set) return set;
    }
    return {};
}

// A part the merge wrote whole, taken only when a reader can read it.
Result<> MergeJob::setCheckedPart(const QString& part, const QByteArray& xml)
{
    if (Result<> checked = checkXml(part, xml); !checked) return checked;
    m_package.setPart(part, xml);
    return {};
}

// The document is written as the package is saved, copy after copy: of the
// record rows when the template marks them, else of the whole body.
Result<> MergeJob::repeatBody()
{
    const pugi::xml_node body = m_document.child("w:document").child("w:body");
    const Result<RecordRows> found = findRecordRows(body);
    if (!found)
        return Failure(
            QStringLiteral("Plantilla %1: %2").arg(m_templatePath, found.failure().text()));
    const RecordRows& rows = *found;
    m_recordsInRows = bool(rows.first);
    if (!m_recordsInRows && !m_content) m_content = DocxBodyPieces::takenOut(body);
    if (!m_recordsInRows && !m_content)
        return Failure(
            QStringLiteral("La plantilla %1 no tiene cuerpo de documento").arg(m_templatePath));
    const unsigned highestId = lastDrawingId();
    if (m_recordsInRows) {
        MergeCursor last(m_data);
        last.toLast();
        m_body = std::make_unique<DocxRowRepeater>(m_document, rows, last, highestId + 1);
        m_unknown += last.unknownFields();
    } else {
        m_body =
            std::make_unique<DocxBodyRepeater>(m_document, std::move(*m_content), highestId + 1);
    }
    // What is written is read back as it goes: a document no reader could
    // open is not saved.
    m_package.setPartWriter(kDocumentPart, [this](QIODevice& out) {
        XmlCheckingDevice checking(out, kDocumentPart);
        if (!m_body->write(checking, m_cursor)) return false;
        if (Result<> checked = checking.check(); !checked) m_malformed = checked.failure();
        return !m_malformed;
    });
    return {};
}

// The highest drawing id of the template's parts, which the copies' drawings follow.
unsigned MergeJob::lastDrawingId() const
{
    unsigned highest = highestDrawingId(m_document);
    if (m_content) highest = std::max(highest, m_content->highestDrawingId());
    for (const Story& story : m_margins)
        highest = std::max(highest, highestDrawingId(story.xml));
    return highest;
}

// The merged document is an ordinary document: Word must not look for the data source.
Result<> MergeJob::dropMergeSettings()
{
    pugi::xml_document settings;
    const Result<bool> parsed = parseOptionalPart(kSettingsPart, settings);
    if (!parsed) return parsed.failure();
    pugi::xml_node root = settings.child("w:settings");
    if (*parsed && root.remove_child("w:mailMerge"))
        return setCheckedPart(kSettingsPart, xmlBytes(settings));
    return {};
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
    const Result<MergeData> data = MergeDataFile::read(dataFile);
    if (!data) return failed(data.failure());
    return merge(*data, targetPath);
}
