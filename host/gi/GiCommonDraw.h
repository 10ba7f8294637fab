#pragma once

#include "host/gi/GiGeometry.h"
#include "host/gi/GiSubEntityTraits.h"
#include "host/gi/RegenType.h"

namespace cad {

class Database;

// What world and viewport drawing share: the reason for drawing, the traits
// and the geometry sink.
class CAD_API GiCommonDraw {
public:
    virtual ~GiCommonDraw();

    virtual RegenType regenType() const = 0;
    virtual bool regenAbort() const { return false; }
    virtual GiSubEntityTraits& subEntityTraits() = 0;
    virtual GiGeometry& rawGeometry() = 0;
    virtual bool isDragging() const { return false; }
    // The database being drawn, if any.
    virtual Database* database() const { return nullptr; }
    // Chord tolerance for curves approximated by the consumer, in drawing units.
    virtual double deviation(const Point3d& /*pt*/) const { return 0.0; }
    virtual std::uint32_t numberOfIsolines() const { return 4; }
};

class CAD_API GiWorldDraw : public GiCommonDraw {
public:
    ~GiWorldDraw() override;
    GiGeometry& geometry() { return rawGeometry(); }
};

} // namespace cad
