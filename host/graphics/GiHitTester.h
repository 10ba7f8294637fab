#pragma once

#include "host/geometry/Extents2d.h"
#include "host/graphics/GiWorldDrawContext.h"

namespace cad {

// Selection tests of what a drawable draws, in the XY plane of a view (the
// world's by default): a window test (everything drawn lies inside the
// rectangle), a crossing test (something drawn lies inside or crosses it)
// and a point test (something drawn passes through the square aperture
// around the point, or the point lies in a fill or a text's box).
class CAD_API GiHitTester : public GiWorldDrawContext {
public:
    enum class Mode { window, crossing };

    // worldToView maps world points into the view, whose XY plane is tested.
    GiHitTester(Mode mode, const Point2d& corner1, const Point2d& corner2,
                const Matrix3d& worldToView = Matrix3d::kIdentity);

    // Draws the drawable and answers the test for it.
    bool test(const GiDrawable* drawable);

    static bool hitsPoint(const GiDrawable* drawable, const Point3d& point, double aperture,
                          const Matrix3d& worldToView = Matrix3d::kIdentity);
    static bool insideWindow(const GiDrawable* drawable, const Point2d& corner1, const Point2d& corner2,
                             const Matrix3d& worldToView = Matrix3d::kIdentity);
    static bool crossesWindow(const GiDrawable* drawable, const Point2d& corner1, const Point2d& corner2,
                              const Matrix3d& worldToView = Matrix3d::kIdentity);

protected:
    bool onPolyline(const Point3d* points, std::size_t count, bool closed) override;
    bool onArc(const GiArcPrimitive& arc) override;
    bool onFill(const std::vector<Point3dArray>& loops) override;
    bool onText(const std::wstring& message, bool raw, const GiTextStyle& style, const GiTextLayout& layout,
                const GiTextFrame& frame) override;
    bool onInfiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays) override;

private:
    Point2d toView(const Point3d& p) const;
    bool segmentTouches(const Point2d& a, const Point2d& b) const;
    bool areaTouches(const std::vector<Point2dArray>& loops) const;
    bool pointInside(const Point2d& p) const;
    // Records one primitive's answer; true stops drawing once the result is known.
    bool record(bool inside, bool touches);

    Mode mode_;
    Extents2d box_;
    Matrix3d worldToView_;
    bool any_ = false;
    bool allInside_ = true;
    bool touched_ = false;
};

} // namespace cad
