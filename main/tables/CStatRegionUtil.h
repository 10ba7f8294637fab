#pragma once

#include "host/base/ObjectId.h"

// The statistics region the take-off and legend commands ask for: two
// corners of a window, an existing polyline (keyword P) or one drawn on the
// spot (keyword D).
class CStatRegionUtil {
public:
    CStatRegionUtil() = default;
    virtual ~CStatRegionUtil();

    // The region polyline and whether the command made it (a window or a
    // drawn polyline, which the caller erases after use); the null id when
    // the user gave none.
    static cad::ObjectId PromptRegion(bool& bMadeHere);
};
