#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Vector3d.h"

#include <cstdint>

namespace cad {

// Per-face data of a shell or mesh; optional arrays with one entry per face.
class CAD_API GiFaceData {
public:
    const std::int16_t* colors = nullptr;
    const ObjectId* layerIds = nullptr;
    const Vector3d* normals = nullptr;
    const std::int64_t* selectionMarkers = nullptr;
    const std::uint8_t* visibility = nullptr;
};

// Per-vertex data; the host uses normals only.
class CAD_API GiVertexData {
public:
    const Vector3d* normals = nullptr;
};

} // namespace cad
