#pragma once

#include "platform/office/MergeCursor.h"

#include <pugixml.hpp>

#include <vector>

namespace office {

class MergeFieldInstruction;

// What takes the place of the merge fields that replaceMergeFields finds.
class MergeFieldSink {
public:
    virtual ~MergeFieldSink() = default;
    // A MERGEFIELD, to stand before `before`; `format` is the run properties
    // of its shown result (null when it has none). Called while the field is
    // still in the document, which its runs leave right after.
    virtual void mergeField(const MergeFieldInstruction& field, const pugi::xml_node& before,
                            const pugi::xml_node& format) = 0;
    // A NEXT field, standing before `before`.
    virtual void nextField(const pugi::xml_node& before) = 0;
};

// Takes the merge fields found in the nodes out, in document order, handing
// each to the sink: simple fields (w:fldSimple) and complex ones (w:fldChar
// begin, instruction runs, separate, result runs, end), whose instruction may
// be split over runs. Other fields are left as they are.
void replaceMergeFields(const std::vector<pugi::xml_node>& roots, MergeFieldSink& sink);

// Whether a field begun in the nodes is still open at their end, so that a
// document cut there would cut the field in two. Gives the field pieces runs
// of their own on the way, as replacing the fields would.
bool leavesFieldOpen(const std::vector<pugi::xml_node>& roots);

// Replaces the merge fields by the cursor's values; a NEXT field moves the
// cursor on and disappears.
void fillMergeFields(const std::vector<pugi::xml_node>& roots, MergeCursor& cursor);

// A value as a run shows it: its text in pieces, with a line break or a tab
// between two of them, and none of the characters XML cannot hold.
struct RunPiece {
    enum class Kind { Text, Break, Tab };
    Kind kind;
    QString text;
};
std::vector<RunPiece> runPieces(const QString& value);

} // namespace office
