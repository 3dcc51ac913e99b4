#pragma once

#include "platform/office/MergeCursor.h"

#include <pugixml.hpp>

#include <vector>

namespace office {

// Replaces the merge fields found in the nodes, in document order, by the cursor's
// values: simple fields (w:fldSimple) and complex ones (w:fldChar begin, instruction
// runs, separate, result runs, end), whose instruction may be split over runs. A NEXT
// field moves the cursor on and disappears; other fields are left as they are.
void fillMergeFields(const std::vector<pugi::xml_node>& roots, MergeCursor& cursor);

} // namespace office
