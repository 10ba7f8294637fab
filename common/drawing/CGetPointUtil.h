#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

// Point input in world coordinates while the host asks in the current user
// coordinate system. The ...ReturnCode forms return the host's answer code
// (cad::rt) unchanged, the point in world coordinates when it is
// rt::normal; any other answer leaves the point as the host left it. The
// boolean forms are true exactly for rt::normal.
class VRELCOMMONLIB_API CGetPointUtil {
public:
    CGetPointUtil() = default;
    virtual ~CGetPointUtil();

    static int GetPointReturnCode(const wchar_t* szPrompt, cad::Point3d& pt);
    // With a rubber band from the base point (world coordinates).
    static int GetPointReturnCode(const cad::Point3d& basePoint, const wchar_t* szPrompt, cad::Point3d& pt);
    // The opposite corner of a rectangle from the base point.
    static int GetCornerReturnCode(const cad::Point3d& basePoint, const wchar_t* szPrompt, cad::Point3d& pt);
    static bool GetPoint(const wchar_t* szPrompt, cad::Point3d& pt);
    static bool GetPoint(const cad::Point3d& basePoint, const wchar_t* szPrompt, cad::Point3d& pt);
    static bool GetCorner(const cad::Point3d& basePoint, const wchar_t* szPrompt, cad::Point3d& pt);

    // The user chooses one of the points with the snapping jig; object snaps
    // are off meanwhile. True with the chosen point, or its index; false
    // when cancelled, and at once for an empty list.
    static bool FilterGetPoint(const cad::Point3dArray& points, cad::Point3d& pt);
    static bool FilterGetPoint(const cad::Point3dArray& points, int& nIndex);
};
