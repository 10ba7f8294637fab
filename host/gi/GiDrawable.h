#pragma once

#include "host/base/ObjectId.h"
#include "host/base/RxObject.h"

#include <cstdint>

namespace cad {

class GiWorldDraw;
class GiViewportDraw;
class GiDrawableTraits;
class GsNode;
class Point3d;

// Anything the graphics system can draw: every database object, and
// non-database drawables such as preview gadgets. Drawing goes through the
// public calls, which forward to the sub... overrides.
class CAD_API GiDrawable : public RxObject {
    CAD_RX_DECLARE_MEMBERS(GiDrawable)
public:
    // Attribute flags answered by setAttributes.
    enum : std::uint32_t { kDrawableNone = 0, kDrawableIsAnEntity = 1, kDrawableUsesNesting = 2,
                           kDrawableIsCompoundObject = 4, kDrawableViewIndependentViewportDraw = 8,
                           kDrawableIsInvisible = 16 };

    bool worldDraw(GiWorldDraw* wd) { return subWorldDraw(wd); }
    void viewportDraw(GiViewportDraw* vd) { subViewportDraw(vd); }
    std::uint32_t setAttributes(GiDrawableTraits* traits) { return subSetAttributes(traits); }

    virtual ObjectId id() const { return ObjectId(); }
    virtual bool isPersistent() const { return false; }
    GsNode* gsNode() const { return gsNode_; }
    void setGsNode(GsNode* node) { gsNode_ = node; }
    // Whether a hover over the given points hits the drawable (rollover).
    virtual bool rolloverHit(std::int64_t nSubentId, std::int64_t nMouseFlags, bool bReset);

protected:
    // True when world drawing says everything; false asks for viewportDraw.
    virtual bool subWorldDraw(GiWorldDraw* wd);
    virtual void subViewportDraw(GiViewportDraw* vd);
    virtual std::uint32_t subSetAttributes(GiDrawableTraits* traits);

private:
    GsNode* gsNode_ = nullptr;
};

} // namespace cad
