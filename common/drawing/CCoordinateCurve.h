#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

#include <string>

// One curve of a chart: its points in data coordinates, in drawing order,
// and the name written at its end.
class VRELCOMMONLIB_API CCoordinateCurve {
public:
    cad::Point2dArray m_points;
    std::wstring m_strCurveName;
};
