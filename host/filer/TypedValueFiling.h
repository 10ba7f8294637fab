#pragma once

#include "host/base/ResBuf.h"
#include "host/filer/DwgFiler.h"

namespace cad {

// Files one typed value as its group code followed by an item of the kind
// the code calls for; ids are filed as pointers or ownerships by code range
// (330-339 soft pointer, 340-349/390-399/480-481 hard pointer, 350-359 soft
// ownership, 360-369 hard ownership).
CAD_API Status writeTypedValue(DwgFiler* filer, const TypedValue& value);
CAD_API Status readTypedValue(DwgFiler* filer, TypedValue& value);

CAD_API Status writeTypedValues(DwgFiler* filer, const ResBuf::Items& items);
CAD_API Status readTypedValues(DwgFiler* filer, ResBuf::Items& items);

} // namespace cad
