/*
 * Answers a drawable's viewport drawing from the world-draw context, except for the viewport,
 * which is the one given at construction; both are held by reference and must outlive the adapter.
 */
#include "host/graphics/GiViewportDrawAdapter.h"

#include "host/graphics/GiWorldDrawContext.h"

namespace cad {

GiViewportDrawAdapter::GiViewportDrawAdapter(GiWorldDrawContext& context, GiViewport& viewport)
    : context_(context), viewport_(viewport)
{
}

RegenType GiViewportDrawAdapter::regenType() const { return context_.regenType(); }

bool GiViewportDrawAdapter::regenAbort() const { return context_.regenAbort(); }

GiSubEntityTraits& GiViewportDrawAdapter::subEntityTraits() { return context_; }

GiGeometry& GiViewportDrawAdapter::rawGeometry() { return context_; }

Database* GiViewportDrawAdapter::database() const { return context_.database(); }

GiViewport& GiViewportDrawAdapter::viewport() const { return viewport_; }

} // namespace cad
