// The default drawing of a lightweight polyline lives with the entity it
// draws: the drawing interface (gi/) sits below the database.
#include "host/gi/GiGeometry.h"

#include "host/database/entities/Polyline.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/Matrix3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cad {

namespace {

// Chords per full turn of a wide arc's outline.
constexpr double kWideArcStep = kPi / 32.0;

// Draws a lightweight polyline segment by segment: runs of thin straight
// segments as polylines, thin arcs as circular arcs, and segments with a
// width as filled shells of their outline.
class PlineDrawer {
public:
    PlineDrawer(GiGeometry& geometry, const Polyline& polyline)
        : geometry_(geometry), path_(polyline.planePath()), normal_(polyline.normal()),
          toWorld_(Matrix3d::planeToWorld(polyline.normal())), elevation_(polyline.elevation())
    {
    }

    bool draw(int from, int to)
    {
        for (int i = from; i < to && !stopped_; ++i) {
            const PlaneVertex& v = path_.vertices[i];
            if (v.startWidth > 0.0 || v.endWidth > 0.0)
                wideSegment(i);
            else if (path_.isArc(i))
                thinArc(i);
            else
                thinLine(i);
        }
        flush();
        return stopped_;
    }

private:
    Point3d world(const Point2d& p) const { return toWorld_ * Point3d(p.x, p.y, elevation_); }

    void flush()
    {
        if (run_.size() >= 2 && !stopped_)
            stopped_ = geometry_.polyline(run_);
        run_.clear();
    }

    void thinLine(int i)
    {
        if (run_.empty())
            run_.push_back(world(path_.segmentStart(i)));
        run_.push_back(world(path_.segmentEnd(i)));
    }

    void thinArc(int i)
    {
        flush();
        CircArc3d arc;
        if (!arc.set(world(path_.segmentStart(i)), world(path_.segmentEnd(i)), path_.vertices[i].bulge, normal_))
            return;
        stopped_ = geometry_.circularArc(arc.center(), arc.radius(), arc.normal(), arc.startPoint() - arc.center(),
                                         arc.sweep());
    }

    // The outline of a wide segment: its left edge forward, its right edge back.
    void wideSegment(int i)
    {
        flush();
        const PlaneVertex& v = path_.vertices[i];
        const int steps = path_.isArc(i)
                              ? std::max(2, static_cast<int>(std::ceil(4.0 * std::fabs(std::atan(v.bulge)) / kWideArcStep)))
                              : 1;
        std::vector<Point2d> left, right;
        for (int k = 0; k <= steps; ++k) {
            const double f = static_cast<double>(k) / steps;
            const double half = (v.startWidth + (v.endWidth - v.startWidth) * f) / 2.0;
            const Vector2d side = sideAt(i, f) * half;
            const Point2d p = path_.pointOnSegment(i, f);
            left.push_back(p + side);
            right.push_back(p - side);
        }
        Point3dArray outline;
        for (const Point2d& p : left)
            outline.push_back(world(p));
        for (auto it = right.rbegin(); it != right.rend(); ++it)
            outline.push_back(world(*it));
        std::vector<std::int32_t> face{static_cast<std::int32_t>(outline.size())};
        for (std::size_t k = 0; k < outline.size(); ++k)
            face.push_back(static_cast<std::int32_t>(k));
        stopped_ = geometry_.shell(static_cast<std::uint32_t>(outline.size()), outline.data(),
                                   static_cast<std::uint32_t>(face.size()), face.data());
    }

    // Unit vector to the left of the direction of travel at a fraction of segment i.
    Vector2d sideAt(int i, double f) const
    {
        const double h = 1e-6;
        const Point2d a = path_.pointOnSegment(i, std::max(0.0, f - h));
        const Point2d b = path_.pointOnSegment(i, std::min(1.0, f + h));
        const Vector2d d = b - a;
        const double len = d.length();
        return len > 0.0 ? Vector2d(-d.y / len, d.x / len) : Vector2d();
    }

    GiGeometry& geometry_;
    PlanePath path_;
    Vector3d normal_;
    Matrix3d toWorld_;
    double elevation_;
    Point3dArray run_;
    bool stopped_ = false;
};

} // namespace

bool GiGeometry::pline(const Polyline& polyline, std::uint32_t fromIndex, std::uint32_t numSegs)
{
    const int n = polyline.planePath().numSegments();
    const int from = std::min(static_cast<int>(fromIndex), n);
    const int to = numSegs == 0 ? n : std::min(n, from + static_cast<int>(numSegs));
    return PlineDrawer(*this, polyline).draw(from, to);
}

} // namespace cad
