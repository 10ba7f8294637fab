/*
 * Turns points into polylines and filled shells in a world-draw context and keeps no state between
 * calls. The face functions build a vertex list and a face list of counts and indices, and these
 * reach the context through DrawShell, which sets the colour only while the shell is drawn.
 * Overloads with a matrix transform the points first and then call the plain overload. Side faces,
 * prisms and curved walls are built up from single faces, and a curved wall first gets its points
 * from the arc sampler.
 */
#include "common/drawing/CWorldDrawUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/CircArc2d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiEdgeData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Draws in a colour and gives the context its colour back.
class ColorScope {
public:
    // The context is dereferenced here, so callers must rule out a null one first. The initializer
    // reads the old colour before the body overwrites it.
    ColorScope(cad::GiWorldDraw* wd, int colorIndex) : wd_(wd), saved_(wd->subEntityTraits().color())
    {
        wd_->subEntityTraits().setColor(static_cast<std::uint16_t>(colorIndex));
    }
    ~ColorScope() { wd_->subEntityTraits().setColor(saved_); }
    // A copy would set the saved colour back a second time, at the end of its own life.
    ColorScope(const ColorScope&) = delete;
    ColorScope& operator=(const ColorScope&) = delete;

private:
    cad::GiWorldDraw* wd_;
    std::uint16_t saved_;
};

// The shell of one loop of points (all edges shown unless edge data say
// otherwise).
void DrawShell(cad::GiWorldDraw* wd, const cad::Point3dArray& vertices, const std::vector<std::int32_t>& faces,
               const cad::GiEdgeData* edges, int colorIndex)
{
    // This must be a named local: an unnamed temporary would give the colour back before the shell
    // call below.
    ColorScope color(wd, colorIndex);
    // The second count is the length of the whole face list in integers, not the number of faces:
    // a single quadrilateral gives 5.
    wd->geometry().shell(static_cast<std::uint32_t>(vertices.size()), vertices.data(),
                         static_cast<std::uint32_t>(faces.size()), faces.data(), edges);
}

// The loop's vertex count (negative for a hole) and its indices from first.
void AppendLoop(std::vector<std::int32_t>& faces, std::size_t count, std::size_t first, bool hole)
{
    // An outer loop of 4 points followed by a hole of 3 whose points start at index 4 gives 4, 0,
    // 1, 2, 3, -3, 4, 5, 6.
    faces.push_back(hole ? -static_cast<std::int32_t>(count) : static_cast<std::int32_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        faces.push_back(static_cast<std::int32_t>(first + i));
}

void ApplyEdgeVisibility(std::vector<std::uint8_t>& visibility, std::size_t edge)
{
    // An edge number past the end is ignored, so callers need no range check of their own.
    if (edge < visibility.size())
        visibility[edge] = 1;
}

} // namespace

CWorldDrawUtil::~CWorldDrawUtil() = default;

void CWorldDrawUtil::Draw_Pline(cad::GiWorldDraw* pWd, cad::Polyline* pPline)
{
    if (pWd && pPline)
        pPline->worldDraw(pWd);
}

void CWorldDrawUtil::Draw_Pline(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                double dWidth, bool bUseTraitsLinetype)
{
    if (!pWd)
        return;
    // The polyline exists just for this drawing and is deleted on return. Its points are flat, so
    // the height is set separately below from the start point; the z of the end point is not used.
    std::unique_ptr<cad::Polyline> pline(CPolylineUtil::NewPolyline(ptStart.convert2d(), ptEnd.convert2d()));
    if (!pline)
        return;
    // Linetype, width and elevation have to be set before worldDraw, because the polyline draws
    // itself with what it holds at that moment.
    if (bUseTraitsLinetype) {
        pline->setLinetype(pWd->subEntityTraits().lineTypeId());
        pline->setLinetypeScale(pWd->subEntityTraits().lineTypeScale());
    }
    pline->setConstantWidth(dWidth);
    pline->setElevation(ptStart.z);
    pline->worldDraw(pWd);
}

void CWorldDrawUtil::Draw_Polyline(cad::GiWorldDraw* pWd, const cad::Point3dArray& points)
{
    if (pWd && points.size() >= 2)
        pWd->geometry().polyline(static_cast<std::uint32_t>(points.size()), points.data());
}

void CWorldDrawUtil::Draw_Polyline(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart, const cad::Point3d& ptEnd)
{
    Draw_Polyline(pWd, cad::Point3dArray{ptStart, ptEnd});
}

void CWorldDrawUtil::Draw_Polyline(cad::GiWorldDraw* pWd, const cad::Point2dArray& points, double dElevation)
{
    cad::Point3dArray lifted;
    for (const cad::Point2d& p : points)
        lifted.push_back(cad::Point3d(p, dElevation));
    // A null context or too few points are dealt with by the overload called here.
    Draw_Polyline(pWd, lifted);
}

int CWorldDrawUtil::DrawFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& points, int nColorIndex,
                             bool bEdgeVisible)
{
    if (!pWd)
        return 1;
    std::vector<std::int32_t> faces;
    AppendLoop(faces, points.size(), 0, false);
    // Without edge data the shell shows its edges, so visible edges need no arrays.
    if (bEdgeVisible) {
        DrawShell(pWd, points, faces, nullptr, nColorIndex);
        return 1;
    }
    // One entry per edge: a loop of n points has n edges. The edge data hold only raw pointers to
    // these two vectors, so both must stay alive until DrawShell has returned.
    const std::vector<std::int16_t> colors(points.size(), static_cast<std::int16_t>(nColorIndex));
    const std::vector<std::uint8_t> visibility(points.size(), 0);
    cad::GiEdgeData edges;
    edges.colors = colors.data();
    edges.visibility = visibility.data();
    DrawShell(pWd, points, faces, &edges, nColorIndex);
    return 1;
}

cad::Point3dArray CWorldDrawUtil::DrawFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& points,
                                           const cad::Matrix3d& mat, int nColorIndex)
{
    // The points are transformed before any test of the context, so the caller gets them back even
    // when nothing is drawn.
    const cad::Point3dArray transformed = TranslatePoints(points, mat);
    DrawFace(pWd, transformed, nColorIndex, true);
    return transformed;
}

void CWorldDrawUtil::DrawFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& outer,
                              const std::vector<cad::Point3dArray>& holes, int nColorIndex)
{
    if (!pWd)
        return;
    cad::Point3dArray vertices = outer;
    std::vector<std::int32_t> faces;
    AppendLoop(faces, outer.size(), 0, false);
    for (const cad::Point3dArray& hole : holes) {
        // The hole's first index is the vertex count before its points are added, so this call
        // must come before the insert. With an outer loop of 4 and holes of 3 and 5 points, the
        // holes start at 4 and 7.
        AppendLoop(faces, hole.size(), vertices.size(), true);
        vertices.insert(vertices.end(), hole.begin(), hole.end());
    }
    DrawShell(pWd, vertices, faces, nullptr, nColorIndex);
}

void CWorldDrawUtil::DrawFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& outer,
                              const std::vector<cad::Point3dArray>& holes, const cad::Matrix3d& mat, int nColorIndex)
{
    std::vector<cad::Point3dArray> movedHoles;
    for (const cad::Point3dArray& hole : holes)
        movedHoles.push_back(TranslatePoints(hole, mat));
    DrawFace(pWd, TranslatePoints(outer, mat), movedHoles, nColorIndex);
}

void CWorldDrawUtil::DrawSideFace(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                  double dHeight, int nColorIndex)
{
    DrawFace(pWd, GetSideFacePoints(ptStart, ptEnd, dHeight), nColorIndex, true);
}

cad::Point3dArray CWorldDrawUtil::DrawSideFace(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart,
                                               const cad::Point3d& ptEnd, double dHeight, const cad::Matrix3d& mat,
                                               int nColorIndex)
{
    return DrawFace(pWd, GetSideFacePoints(ptStart, ptEnd, dHeight), mat, nColorIndex);
}

std::vector<cad::Point3dArray> CWorldDrawUtil::DrawSideFace(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart,
                                                            const cad::Point3d& ptEnd, double dHeight,
                                                            double dRadius, const cad::Matrix3d& mat,
                                                            int nColorIndex)
{
    const cad::Point3dArray samples = GetArcSamplePoints(ptStart, ptEnd, dRadius);
    std::vector<cad::Point3dArray> faces;
    // Writing the test as i + 1 < size avoids an unsigned wrap for an empty list. A list of 19
    // samples gives 18 faces.
    for (std::size_t i = 0; i + 1 < samples.size(); ++i)
        faces.push_back(DrawSideFace(pWd, samples[i], samples[i + 1], dHeight, mat, nColorIndex));
    return faces;
}

void CWorldDrawUtil::DrawPrism(cad::GiWorldDraw* pWd, const cad::Point3dArray& basePoints, double dHeight,
                               int nColorIndex)
{
    if (basePoints.size() < 4)
        return;
    // Points after the fourth are ignored.
    const cad::Point3dArray base(basePoints.begin(), basePoints.begin() + 4);
    // The remainder closes the ring: side 3 runs from base[3] back to base[0]. Each side, the base
    // and the top are drawn as shells of their own, six in all.
    for (std::size_t i = 0; i < 4; ++i)
        DrawSideFace(pWd, base[i], base[(i + 1) % 4], dHeight, nColorIndex);
    DrawFace(pWd, base, nColorIndex, true);
    cad::Point3dArray top = base;
    for (cad::Point3d& p : top)
        p.z += dHeight;
    DrawFace(pWd, top, nColorIndex, true);
}

void CWorldDrawUtil::DrawCylinderFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& lower,
                                      const cad::Point3dArray& upper, const std::vector<int>& edgeIndices,
                                      bool bClosed, int nColorIndex)
{
    const std::size_t n = lower.size();
    // The minimum of two points also keeps n - 1 below from reaching zero or wrapping. Equal
    // lengths are required because point j of one ring is joined to point j of the other.
    if (!pWd || n < 2 || upper.size() != n)
        return;
    // Lower points take the indices 0 to n - 1, upper points n to 2n - 1.
    cad::Point3dArray vertices = lower;
    vertices.insert(vertices.end(), upper.begin(), upper.end());
    // A closed strip has one more quadrilateral, which joins the last pair of points to the first.
    const std::size_t quads = bClosed ? n : n - 1;
    std::vector<std::int32_t> faces;
    for (std::size_t j = 0; j < quads; ++j) {
        const std::size_t next = (j + 1) % n;
        // With n = 3, quadrilateral 0 is 4, 0, 3, 4, 1; in a closed strip quadrilateral 2 wraps
        // round to 4, 2, 5, 3, 0. The edge offsets used below depend on this order of corners.
        faces.insert(faces.end(), {4, static_cast<std::int32_t>(j), static_cast<std::int32_t>(n + j),
                                   static_cast<std::int32_t>(n + next), static_cast<std::int32_t>(next)});
    }
    // Per quadrilateral: up at j, upper rim, down at j + 1, lower rim.
    std::vector<std::uint8_t> visibility(4 * quads, 0);
    // Offsets 1 and 3 are the upper and lower rim pieces of each quadrilateral; offsets 0 and 2,
    // the lengthwise lines, stay hidden until chosen.
    for (std::size_t j = 0; j < quads; ++j)
        visibility[4 * j + 1] = visibility[4 * j + 3] = 1;
    for (int k : edgeIndices) {
        // In an open strip this also skips index n - 1, the last line, which is shown further down
        // in any case.
        if (k < 0 || static_cast<std::size_t>(k) >= quads)
            continue;
        ApplyEdgeVisibility(visibility, 4 * static_cast<std::size_t>(k));
        // A lengthwise line in a closed strip belongs to two quadrilaterals: it is the up edge of
        // k and the down edge of the one before. Adding quads before subtracting 1 keeps the
        // unsigned sum from wrapping: for k = 0 and 4 quadrilaterals the neighbour is 3, and the
        // edge is 4 * 3 + 2 = 14.
        if (bClosed)
            ApplyEdgeVisibility(visibility, 4 * ((k + quads - 1) % quads) + 2);
    }
    if (!bClosed) {
        // The ends of an open strip are the up edge of the first quadrilateral and the down edge
        // of the last.
        ApplyEdgeVisibility(visibility, 0);
        ApplyEdgeVisibility(visibility, 4 * (quads - 1) + 2);
    }
    // The colour array must match the visibility array in length, one entry per edge. Both have to
    // outlive the DrawShell call, which reads them through pointers.
    const std::vector<std::int16_t> colors(visibility.size(), static_cast<std::int16_t>(nColorIndex));
    cad::GiEdgeData edges;
    edges.colors = colors.data();
    edges.visibility = visibility.data();
    DrawShell(pWd, vertices, faces, &edges, nColorIndex);
}

void CWorldDrawUtil::DrawCylinderFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& lower,
                                      const cad::Point3dArray& upper, const std::vector<int>& edgeIndices,
                                      const cad::Matrix3d& mat, bool bClosed, int nColorIndex)
{
    DrawCylinderFace(pWd, TranslatePoints(lower, mat), TranslatePoints(upper, mat), edgeIndices, bClosed,
                     nColorIndex);
}

void CWorldDrawUtil::DrawArrow(cad::GiWorldDraw* pWd, const cad::Point3d& ptTail, const cad::Point3d& ptTip,
                               double dHeadLength, double dHalfAngle)
{
    Draw_Polyline(pWd, ptTail, ptTip);
    const cad::Vector3d back = (ptTail - ptTip).normal();
    // Dividing by the cosine makes the stroke's reach along the shaft equal the head length:
    // length 10 at a half-angle of 60 degrees gives a stroke of 20. The half-angle must stay below
    // a right angle, where the cosine becomes zero.
    const double stroke = dHeadLength / std::cos(dHalfAngle);
    for (double angle : {dHalfAngle, -dHalfAngle}) {
        cad::Vector3d side = back;
        // The turn is about world Z, so the head of a horizontal arrow lies flat.
        side.rotateBy(angle, cad::Vector3d::kZAxis);
        Draw_Polyline(pWd, ptTip + side * stroke, ptTip);
    }
}

void CWorldDrawUtil::Draw2dRectangle(cad::GiWorldDraw* pWd, const cad::Point2d& ptStart, const cad::Point2d& ptEnd,
                                     double dWidth)
{
    cad::Vector2d side = ptEnd - ptStart;
    side.rotateBy(CMathUtil::PI() / 2.0);
    side.normalize();
    const cad::Vector2d half = side * (dWidth / 2.0);
    // The first corner is repeated to close the outline. From (0,0) to (10,0) with width 4, half
    // is (0,2) and the corners are (0,-2), (10,-2), (10,2), (0,2), (0,-2).
    Draw_Polyline(pWd, cad::Point2dArray{ptStart - half, ptEnd - half, ptEnd + half, ptStart + half, ptStart - half},
                  0.0);
}

// Applies the whole matrix to each point, so rotation and scale take effect as well as
// translation. The order and number of points are kept.
cad::Point3dArray CWorldDrawUtil::TranslatePoints(const cad::Point3dArray& points, const cad::Matrix3d& mat)
{
    cad::Point3dArray transformed;
    transformed.reserve(points.size());
    for (const cad::Point3d& p : points)
        transformed.push_back(mat * p);
    return transformed;
}

cad::Point3dArray CWorldDrawUtil::GetArcSamplePoints(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                                     double dRadius)
{
    const bool forward = dRadius > 0.0;
    // A negative radius swaps the ends, so that the code below always samples a counterclockwise
    // arc; the list is turned round at the end.
    const cad::Point3d& first = forward ? ptStart : ptEnd;
    const cad::Point3d& second = forward ? ptEnd : ptStart;
    const cad::CircArc2d arc(first.convert2d(), second.convert2d(), std::fabs(dRadius), false);
    // The centre takes its z from the first point after the swap; the z of the other end is not
    // used.
    const cad::Point3d center(arc.center(), first.z);
    const double startAngle = (first.convert2d() - arc.center()).angle();
    double sweep = arc.endAng() - arc.startAng();
    // An arc that crosses angle zero has an end angle smaller than its start: from 350 to 20
    // degrees the difference is -330, and a full turn added makes it 30.
    if (sweep < 0.0)
        sweep += 2.0 * CMathUtil::PI();
    // The cast truncates, so steps come out at 5 degrees or slightly more: a sweep of 92 degrees
    // gives 18.4, hence 18 steps of about 5.1 degrees. A sweep under 5 degrees gives 0, which is
    // raised to 1 so that the division below is valid and both ends are sampled.
    int steps = static_cast<int>(CConvertUtil::RadianToAngle(sweep) * 0.2);
    if (steps == 0)
        steps = 1;
    cad::Point3dArray samples;
    // The bound is inclusive: n steps need n + 1 samples, and the last one lands on the full
    // sweep.
    for (int i = 0; i <= steps; ++i)
        samples.push_back(CGePointUtil::PolarPoint(center, startAngle + sweep * i / steps, arc.radius()));
    if (!forward)
        std::reverse(samples.begin(), samples.end());
    return samples;
}

cad::Point3dArray CWorldDrawUtil::GetArcSamplePoints(const cad::Point2d& ptStart, const cad::Point2d& ptEnd,
                                                     double dElevation, double dRadius)
{
    return GetArcSamplePoints(cad::Point3d(ptStart, dElevation), cad::Point3d(ptEnd, dElevation), dRadius);
}

cad::Point3dArray CWorldDrawUtil::GetSideFacePoints(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                                    double dHeight)
{
    const cad::Vector3d up(0.0, 0.0, dHeight);
    // The corners go round the face, along the bottom and back along the top. Any other order
    // could make the outline cross itself.
    return {ptStart, ptEnd, ptEnd + up, ptStart + up};
}
