/*
 * Converts polyline kinds and fitting counts to and from their filed values, replacing stored ones
 * that are out of range with defaults instead of reporting an error.
 */
#include "host/database/entities/PolylineFields.h"

#include "host/filer/DwgFiler.h"

namespace cad::polylinefields {

std::int32_t curveType(bool spline, bool quadratic) { return !spline ? 0 : quadratic ? kQuadratic : kCubic; }

int readPolyType(DwgFiler* filer, int lastType)
{
    std::uint8_t type = 0;
    filer->readUInt8(&type);
    return type <= lastType ? type : 0;
}

void readSplineSegments(DwgFiler* filer, int& segments)
{
    filer->readInt32(&segments);
    if (segments < 1)
        segments = 8;
}

} // namespace cad::polylinefields
