#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

// The current drawing view and user coordinate system: display axes in
// world coordinates, user-to-world conversion, and whether the user system
// is the world system. Read from the current document on each call.
class VRELCOMMONLIB_API CCoordinateUtil {
public:
    CCoordinateUtil() = default;
    virtual ~CCoordinateUtil();

    static cad::Vector3d GetCurrentDcsXAxis();
    static cad::Vector3d GetCurrentDcsYAxis();
    // The view direction, towards the viewer.
    static cad::Vector3d GetCurrentDcsZAxis();
    static void TranslatePointUcsToWcs(cad::Point3d& p);
    // A user system that cannot be read counts as the world system.
    static bool IsInWCS();

private:
    static cad::Vector3d DisplayAxisInWorld(const cad::Vector3d& axis);
};
