/*
 * Extends the common drawing context with the viewport being drawn for and public access to the
 * raw geometry.
 */
#pragma once

#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiViewport.h"

namespace cad {

class CAD_API GiViewportDraw : public GiCommonDraw {
public:
    ~GiViewportDraw() override;
    GiGeometry& geometry() { return rawGeometry(); }
    virtual GiViewport& viewport() const = 0;
    virtual std::uint32_t sequenceNumber() const { return 0; }
};

} // namespace cad
