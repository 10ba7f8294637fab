#pragma once

#include "host/base/ObjectId.h"
#include "host/base/Status.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace cad {

// The kinds of items of the binary filer. Drawing files store each kind
// under its own group code (see docs/dxf.md).
enum class FilerItemType : std::uint8_t {
    int8, uint8, int16, uint16, int32, uint32, int64, uint64,
    bool8, boolean32, real, point2d, point3d, vector2d, vector3d, scale3d,
    string, bytes, handle, hardOwnershipId, softOwnershipId, hardPointerId, softPointerId,
};

CAD_API const char* filerItemTypeName(FilerItemType t);
CAD_API bool isIdItem(FilerItemType t);
CAD_API bool isOwnershipItem(FilerItemType t);

// One filed item. Integers are held widened, points and vectors as 3D
// triples (the z of 2D kinds is 0), handles as 64-bit values.
struct CAD_API FilerItem {
    using Value = std::variant<std::int64_t, std::uint64_t, double, Point3d, std::wstring, ObjectId,
                               std::vector<std::uint8_t>>;
    FilerItemType type = FilerItemType::int32;
    Value value;

    bool operator==(const FilerItem& o) const;
};

using FilerItems = std::vector<FilerItem>;

} // namespace cad

namespace cad {

class DwgFiler;

// Files a list of items into another filer, each preceded by its kind, so
// that it reads back exactly (proxies keep unknown objects' data this way).
CAD_API Status writeFilerItems(DwgFiler* filer, const FilerItems& items);
CAD_API Status readFilerItems(DwgFiler* filer, FilerItems& items);
// Replays items into a filer as the object that made them wrote them.
CAD_API Status replayFilerItems(DwgFiler* filer, const FilerItems& items);

} // namespace cad
