#pragma once

#include "host/base/ObjectId.h"
#include "host/graphics/LinetypePattern.h"

#include <cstdint>

namespace cad {

// What a primitive is drawn with once ByLayer and ByBlock are resolved:
// the layer it shows on, its colour, its dashes (already scaled by the
// drawing's and the entity's linetype scales) and its lineweight.
struct CAD_API RenderPen {
    ObjectId layer;
    std::uint32_t rgb = 0; // 0x00RRGGBB
    LinetypePattern pattern;
    double lineWeightMm = 0.25;
    bool visible = true;
};

} // namespace cad
