#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

// Diagnostics: texts to the command line, point arrays for inspection.
class VRELCOMMONLIB_API CDebugUtil {
public:
    CDebugUtil() = default;
    virtual ~CDebugUtil();

    // Printed as it is, never as a format; in release builds too.
    static void PrintInDebug(const std::wstring& text);
    static std::vector<cad::Point3d> Point3dArrayToVector(const cad::Point3dArray& points);
};
