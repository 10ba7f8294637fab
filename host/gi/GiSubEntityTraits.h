#pragma once

#include "host/base/Color.h"
#include "host/base/LineWeight.h"
#include "host/base/ObjectId.h"
#include "host/gi/RegenType.h"

#include <cstdint>

namespace cad {

// The properties of what is drawn next: colour, layer, linetype and its
// scale, lineweight, fill and selection marker.
class CAD_API GiSubEntityTraits {
public:
    virtual ~GiSubEntityTraits();

    virtual void setColor(std::uint16_t colorIndex) = 0;
    virtual std::uint16_t color() const = 0;
    virtual void setTrueColor(const Color& color) = 0;
    virtual Color trueColor() const = 0;
    virtual void setLayer(ObjectId layerId) = 0;
    virtual ObjectId layerId() const = 0;
    virtual void setLineType(ObjectId linetypeId) = 0;
    virtual ObjectId lineTypeId() const = 0;
    virtual void setLineTypeScale(double scale) = 0;
    virtual double lineTypeScale() const = 0;
    virtual void setLineWeight(LineWeight weight) = 0;
    virtual LineWeight lineWeight() const = 0;
    virtual void setFillType(GiFillType fill) = 0;
    virtual GiFillType fillType() const = 0;
    virtual void setSelectionMarker(std::int64_t marker) = 0;
    virtual void setThickness(double thickness) = 0;
    virtual double thickness() const = 0;
};

// Traits a drawable sets about itself before it is drawn.
class CAD_API GiDrawableTraits : public GiSubEntityTraits {
public:
    ~GiDrawableTraits() override;
};

} // namespace cad
