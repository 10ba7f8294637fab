/*
 * Collects the faces of shells while drawables are drawn and paints them afterwards from back to
 * front. onShellFace fixes each face's properties, mean depth and light when it arrives, because
 * the property stack has moved on by the time of painting. paintFaces has to be called once
 * drawing is done: nothing else here paints the kept faces, and they go over the lines and texts
 * already on the canvas.
 */
#include "host/graphics/GiShadedRenderContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Faces turned away from the viewer keep this much of their colour.
constexpr double kAmbientLight = 0.35;

// The unit normal of a loop in eye coordinates (Newell's rule); zero for a
// loop without area.
Vector3d eyeNormal(const Point3dArray& eyeLoop)
{
    // The sum is a vector of twice the loop's area along its normal: the unit square (0,0), (1,0),
    // (1,1), (0,1) at z 0 gives (0, 0, 2). Using every vertex keeps it usable when some are
    // collinear.
    Vector3d n;
    for (std::size_t i = 0; i < eyeLoop.size(); ++i) {
        const Point3d& a = eyeLoop[i];
        const Point3d& b = eyeLoop[(i + 1) % eyeLoop.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n.isZeroLength() ? Vector3d() : n.normal();
}

std::uint32_t lit(std::uint32_t rgb, double light)
{
    auto channel = [&](int shift) {
        return static_cast<std::uint32_t>(std::lround(((rgb >> shift) & 0xFF) * light)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

} // namespace

GiShadedRenderContext::GiShadedRenderContext(cairo_t* cr, const ViewTransform& view, const RenderOptions& options,
                                             Database* db)
    : GiRenderContext(cr, view, options, db, RegenType::hideOrShadeCommand)
{
}

GiShadedRenderContext::~GiShadedRenderContext() = default;

bool GiShadedRenderContext::onShellFace(const GiShellFace& face)
{
    const Color kept = trueColor();
    if (face.color)
        setTrueColor(*face.color);
    // current() reads the context's colour, so the face's own colour is set just for this call and
    // put back before any return.
    const Resolved resolved = current();
    setTrueColor(kept);
    if (!face.visible || !resolved.visible || face.loops.empty() || face.loops[0].size() < 3)
        return false;
    Point3dArray eyeLoop;
    double depth = 0.0;
    for (const Point3d& p : face.loops[0]) {
        eyeLoop.push_back(view().worldToEye() * p);
        depth += eyeLoop.back().z;
    }
    // The absolute value makes the winding irrelevant. A face square to the view gets 1.0, one
    // with a normal z of 0.5 gets 0.35 + 0.65 * 0.5 = 0.675, and one seen edge-on gets 0.35.
    const double light = kAmbientLight + (1.0 - kAmbientLight) * std::abs(eyeNormal(eyeLoop).z);
    faces_.push_back({face, resolved, depth / static_cast<double>(eyeLoop.size()), light});
    return false;
}

void GiShadedRenderContext::paintFaces()
{
    // Eye z grows towards the viewer, so depth -10 is painted before -2. The stable sort keeps
    // faces of equal depth in the order they arrived.
    std::stable_sort(faces_.begin(), faces_.end(),
                     [](const KeptFace& a, const KeptFace& b) { return a.depth < b.depth; });
    for (const KeptFace& kept : faces_)
        paintFace(kept);
    faces_.clear();
}

void GiShadedRenderContext::paintFace(const KeptFace& kept)
{
    cairo_t* cr = cairoContext();
    auto tracePath = [&](const Point3dArray& loop) {
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const Point2d p = view().toDevice(loop[i]);
            i == 0 ? cairo_move_to(cr, p.x, p.y) : cairo_line_to(cr, p.x, p.y);
        }
        cairo_close_path(cr);
    };
    for (const Point3dArray& loop : kept.face.loops)
        tracePath(loop);
    const RenderShade shade = options().shade;
    setSource(shade == RenderShade::hidden ? options().background : lit(kept.resolved.rgb, kept.light));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    if (shade == RenderShade::shaded)
        return;
    // The fill consumed the path, so the edges are traced anew, without the invisible ones.
    // edgeVisible must have an entry for each edge of each loop, the closing edge included.
    setStroke(kept.resolved);
    for (std::size_t l = 0; l < kept.face.loops.size(); ++l) {
        const Point3dArray& loop = kept.face.loops[l];
        for (std::size_t e = 0; e < loop.size(); ++e) {
            if (!kept.face.edgeVisible[l][e])
                continue;
            const Point2d a = view().toDevice(loop[e]);
            const Point2d b = view().toDevice(loop[(e + 1) % loop.size()]);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
        }
    }
    cairo_stroke(cr);
}

} // namespace cad
