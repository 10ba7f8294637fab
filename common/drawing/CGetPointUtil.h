#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

// Point input in world coordinates while the host asks in the current user
// coordinate system.
class VRELCOMMONLIB_API CGetPointUtil {
public:
    CGetPointUtil() = default;
    virtual ~CGetPointUtil();

    // True when a point was given (the host's normal answer); the point is
    // then in world coordinates. Enter, Escape and keywords give false.
    static bool GetPoint(const wchar_t* szPrompt, cad::Point3d& pt);
    // With a rubber band from the base point (world coordinates); returns the
    // host's answer code unchanged (cad::rt), the point in world coordinates
    // when it is rt::normal.
    static int GetPointReturnCode(const cad::Point3d& basePoint, const wchar_t* szPrompt, cad::Point3d& pt);
};
