#pragma once

#include "host/base/ObjectId.h"

#include <cstdint>

namespace cad {

// Visibility values of shell and mesh edges and faces.
enum class GiVisibility : std::uint8_t { invisible = 0, visible = 1, silhouette = 2 };

// Per-edge data of a shell or mesh; every array is optional (null) and, when
// given, has one entry per edge. The arrays are not owned.
class CAD_API GiEdgeData {
public:
    const std::int16_t* colors = nullptr;
    const ObjectId* layerIds = nullptr;
    const ObjectId* linetypeIds = nullptr;
    const std::int64_t* selectionMarkers = nullptr;
    const std::uint8_t* visibility = nullptr;
};

} // namespace cad
