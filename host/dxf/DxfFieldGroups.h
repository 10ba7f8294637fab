#pragma once

#include "host/base/ResBuf.h"
#include "host/filer/FilerItem.h"

namespace cad {

// The typed groups that carry a custom object's binary-filed fields in a
// drawing file, after the subclass marker "CadHostFields": one group per
// filer item, its code chosen by the item's type (docs/dxf.md), so that every
// field reads back exactly.
class CAD_API DxfFieldGroups {
public:
    static const wchar_t* const kSubclassMarker;

    static void toGroups(const FilerItems& items, ResBuf& groups);
    // False for a group that no item type uses, or bytes cut short.
    static bool fromGroups(const ResBuf& groups, std::size_t first, FilerItems& items);
};

} // namespace cad
