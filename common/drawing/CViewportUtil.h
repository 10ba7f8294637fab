#pragma once

#include "common/VrelCommonLibExport.h"

// The current viewport's shading.
class VRELCOMMONLIB_API CViewportUtil {
public:
    CViewportUtil() = default;
    virtual ~CViewportUtil();

    // Runs the host command "ShadeMode" with the option "F" (flat shading);
    // from within a command only.
    static void ShadeFlat();
};
