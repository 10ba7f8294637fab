#pragma once

#include "host/base/Handle.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cad {
class Polyline;
}

// What the build reads of one tray or channel; the entity is closed again
// before anything else is opened.
struct CTopologyRun {
    cad::ObjectId id;
    cad::Handle handle;
    std::int32_t drawing = 0;
    cad::Point3d start, end;
    double elevation = 0.0;  // channels
    bool vertical = false;   // trays standing upright
    std::wstring number;
    std::unique_ptr<cad::Polyline> boundary;
    std::unique_ptr<cad::Polyline> centre;
    cad::Extents3d extents;

    CTopologyRun();
    ~CTopologyRun();

    double PlanLength() const;

    // Null for an entity that cannot be opened, that is no tray or channel,
    // or whose outline or centre line cannot be made.
    static std::unique_ptr<CTopologyRun> Read(const cad::ObjectId& id, std::int32_t drawing);
};
