#pragma once

#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfGroupCursor.h"

namespace cad {

// Reads the groups of one subclass (DxfGroupCursor) into the fields the walk
// lists; a group no field takes goes to onOther. A run of nested groups
// (DxfRunIn) may read on from the cursor: the walk goes on after what it took.
template <class Walk, class OnOther> void readDxfFields(DxfGroupCursor& groups, const Walk& walk, OnOther&& onOther)
{
    while (!groups.atEnd()) {
        const TypedValue& group = groups.next();
        const DxfFieldReader reader(group);
        walk(reader);
        if (!reader.taken())
            onOther(group);
    }
}

template <class Walk> void readDxfFields(DxfGroupCursor& groups, const Walk& walk)
{
    readDxfFields(groups, walk, [](const TypedValue&) {});
}

} // namespace cad
