#pragma once

#include <string>

// The XData that ties a conduit label to its conduit path: under the
// application "cable_App" the path's handle as two 1071 words, low word
// first (written and read with CXDataUtil::SetEntityHandle and
// GetEntityHandle).
class CWcDimensionXDataUtil {
public:
    CWcDimensionXDataUtil() = default;
    virtual ~CWcDimensionXDataUtil();

    static std::wstring GetAppName();
};
