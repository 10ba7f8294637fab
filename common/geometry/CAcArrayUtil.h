#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

#include <vector>

// Conversions between point arrays and vectors, and a tolerant search in a
// list of doubles.
class VRELCOMMONLIB_API CAcArrayUtil {
public:
    CAcArrayUtil() = default;
    virtual ~CAcArrayUtil();

    // The first element strictly within tol of value, -1 when none.
    static int FindItem(const cad::DoubleArray& values, double value, double tol);
    static cad::Point3dArray VectorToArray(const std::vector<cad::Point3d>& points);
    static std::vector<cad::Point3d> ArrayToVector(const cad::Point3dArray& points);
};
