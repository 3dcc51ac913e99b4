#pragma once

#include "platform/Result.h"
#include "platform/office/DocxBody.h"
#include "platform/office/MergeFragment.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace office {

// The rows of a table that show one record: from the row where the bookmark
// "Registres" starts through the row where it ends, or the first alone when it
// ends outside that table. Word puts the ends of a bookmark around whole rows
// in the table itself, beside the rows; those mark the rows beside them.
struct RecordRows {
    pugi::xml_node start, end;  // the bookmark's ends
    pugi::xml_node first, last; // null when the template has no such bookmark
};
// Whether the bookmark of the record rows starts under the node.
bool marksRecordRows(const pugi::xml_node& root);
// The template's record rows; a failure when the bookmark is in no table row.
Result<RecordRows> findRecordRows(const pugi::xml_node& body);

// Several records in one document: the record rows written once per record,
// the rest of the document once, its fields (as the headers' and footers')
// taking the last record's values, as a list with its totals below wants.
class DocxRowRepeater : public DocxBodyWriter {
public:
    // Takes the rows out of the document as the pattern of the copies, the
    // bookmark dropped, and fills the fields of the rest from `rest`. The
    // copies' drawings are numbered from firstDrawingId on.
    DocxRowRepeater(pugi::xml_document& document, const RecordRows& rows, MergeCursor& rest,
                    unsigned firstDrawingId);

private:
    bool writeCopies(XmlCheckingDevice& out, MergeCursor& cursor) override;

    std::unique_ptr<MergeFragment> m_rows;
    std::unique_ptr<MergeFragment> m_heldRows; // the same, kept with the next
    unsigned m_nextDrawingId;
};

} // namespace office
