#include "host/database/entities/PolylineFields.h"

#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <cstdint>

namespace cad::polylinefields {

void writeCurveType(DxfFiler* filer, bool spline, bool quadratic)
{
    if (spline || filer->includesDefaultValues())
        filer->writeInt16(75, static_cast<std::int16_t>(!spline ? 0 : quadratic ? kQuadratic : kCubic));
}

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
