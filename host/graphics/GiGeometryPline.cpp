#include "host/graphics/GiGeometry.h"

namespace cad {

// Replaced by the segment-wise drawing once the lightweight polyline exists.
bool GiGeometry::pline(const Polyline&, std::uint32_t, std::uint32_t) { return false; }

} // namespace cad
