#pragma once

#include "host/base/ObjectId.h"

#include <cstdint>

namespace cad {

using GsMarker = std::int64_t;

enum class SubentType { null = 0, face = 1, edge = 2, vertex = 3, mline = 4, class_ = 5 };

struct CAD_API SubentId {
    SubentType type = SubentType::null;
    GsMarker index = 0;
    bool operator==(const SubentId&) const = default;
};

// A sub-entity: the chain of ids from the outermost block reference to the
// entity, and the part of the entity.
struct CAD_API FullSubentPath {
    ObjectIdArray objectIds;
    SubentId subentId;
    bool operator==(const FullSubentPath&) const = default;
};

} // namespace cad
