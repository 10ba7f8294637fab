/*
 * Defaults for a drawable that overrides nothing: hover misses, world drawing counts as complete
 * so no viewport drawing is asked for, and no attribute flags are reported.
 */
#include "host/gi/GiDrawable.h"

#include "host/base/RxClass.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(GiDrawable, RxObject, L"", nullptr)

bool GiDrawable::rolloverHit(std::int64_t, std::int64_t, bool) { return false; }

bool GiDrawable::subWorldDraw(GiWorldDraw*) { return true; }

void GiDrawable::subViewportDraw(GiViewportDraw*) {}

std::uint32_t GiDrawable::subSetAttributes(GiDrawableTraits*) { return kDrawableNone; }

} // namespace cad
