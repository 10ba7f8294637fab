#pragma once

#include "host/gi/GiViewportDraw.h"

namespace cad {

class GiWorldDrawContext;

// Viewport drawing for a consumer that has a view: drawables asking for it
// draw through the consumer's own geometry and traits.
class CAD_API GiViewportDrawAdapter : public GiViewportDraw {
public:
    GiViewportDrawAdapter(GiWorldDrawContext& context, GiViewport& viewport);

    RegenType regenType() const override;
    bool regenAbort() const override;
    GiSubEntityTraits& subEntityTraits() override;
    GiGeometry& rawGeometry() override;
    Database* database() const override;
    GiViewport& viewport() const override;

private:
    GiWorldDrawContext& context_;
    GiViewport& viewport_;
};

} // namespace cad
