#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

namespace cad {

class Document;

// What a point monitor is told about a cursor sample (world coordinates).
struct InputPoint {
    Document* document = nullptr;
    bool pointComputed = false;
    Point3d rawPoint;
    Point3d computedPoint;
    Point3d lastPoint;
    // The entities under the pick box, nearest first.
    ObjectIdArray pickedEntities;
};

// What a point monitor answers.
struct InputPointMonitorResult {
    bool appendToTooltip = false;
    std::wstring additionalTooltip;
};

} // namespace cad
