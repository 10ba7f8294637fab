/*
 * Turns plan lines, arcs, arrows, rows of marks and faces into host geometry calls, or into Face
 * entities posted to model space. Lines and arcs first choose between a thin primitive and a
 * temporary polyline that carries the width. The arc code shares one conversion from bulge to
 * centre, start angle and signed sweep, used both for drawing and for splitting into chords. The
 * face functions build points in a local frame, transform them, then draw or export them and
 * return the transformed points. No state is kept between calls, but the wide path reads the
 * colour currently set in the world drawing.
 */
#include "entities/tray/CDrawingUtility.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/CircArc2d.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kMinLineWidth = 0.001;
constexpr double kMinArcWidth = 1e-5;
constexpr double kMinBulge = 1e-5;
constexpr double kMinInterval = 1e-7;

// While proxy graphics are being saved, the drawing functions avoid the temporary entity and emit
// plain primitives.
bool IsForProxy(const cad::GiWorldDraw* pWd) { return pWd->regenType() == cad::RegenType::saveWorldDrawForProxy; }

// A short-lived polyline entity drawn with its own width, in the colour the
// drawing has now (the entity's, or one it set for a part such as its centre
// line).
void DrawAsEntity(cad::GiWorldDraw* pWd, cad::Polyline* pPline, double dElevation, double dWidth)
{
    // Takes ownership of the raw pointer, so the polyline is freed on each way out; a null one
    // draws nothing.
    const std::unique_ptr<cad::Polyline> pline(pPline);
    if (!pline)
        return;
    // The colour is read at this moment, so a caller that wants another one must set it in the
    // traits before drawing.
    pline->setColor(pWd->subEntityTraits().trueColor());
    pline->setElevation(dElevation);
    pline->setConstantWidth(dWidth);
    pWd->geometry().draw(pline.get());
}

// The arc from start to end with the bulge: its centre, the angle of the
// start seen from it and the signed sweep (negative for a clockwise arc).
struct BulgeArc {
    cad::Point2d center;
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;
    // Stays false for a degenerate arc; the other fields are then zero and must not be used.
    bool valid = false;
};

// Bulge is the tangent of a quarter of the included angle, positive for counter-clockwise. From
// (1, 0) to (0, 1) with bulge tan(π/8), about 0.414, the centre is (0, 0), the radius 1, the start
// angle 0 and the sweep π/2.
BulgeArc MakeBulgeArc(const cad::Point2d& ptStart, const cad::Point2d& ptEnd, double dBulge)
{
    BulgeArc result;
    const cad::CircArc2d arc(ptStart, ptEnd, dBulge, true);
    if (arc.isDegenerate())
        return result;
    double ccwStart = 0.0, ccwEnd = 0.0;
    arc.getCcwAngles(ccwStart, ccwEnd);
    result.center = arc.center();
    result.radius = arc.radius();
    // Taken from the start point itself: on a clockwise arc the counter-clockwise range begins at
    // the arc's end, so ccwStart would be the wrong angle.
    result.startAngle = (ptStart - arc.center()).angle();
    // The counter-clockwise range gives only the size of the sweep; the sign of the bulge gives
    // its direction.
    result.sweep = dBulge < 0.0 ? -(ccwEnd - ccwStart) : ccwEnd - ccwStart;
    result.valid = true;
    return result;
}

cad::Point3d PolarPoint(const cad::Point3d& ptBase, double dAngle, double dDistance)
{
    return CGePointUtil::PolarPoint(ptBase, dAngle, dDistance);
}

cad::Point2d PolarPoint(const cad::Point2d& ptBase, double dAngle, double dDistance)
{
    return CGePointUtil::PolarPoint(ptBase, dAngle, dDistance);
}

cad::Point3dArray Lift(const cad::Point2dArray& points, double dElevation)
{
    cad::Point3dArray lifted;
    // One spare place for the closing point that DrawPolyline may append.
    lifted.reserve(points.size() + 1);
    for (const cad::Point2d& pt : points)
        lifted.emplace_back(pt, dElevation);
    return lifted;
}

} // namespace

// Plan drawing -------------------------------------------------------------

void CDrawingUtility::DrawPolyline(cad::GiWorldDraw* pWd, const cad::Point2dArray& points, double dElevation,
                                   double dWidth, bool bClosed)
{
    // The wide polyline closes through its own flag, while the thin path has to repeat its first
    // point.
    if (!IsForProxy(pWd) && dWidth >= kMinLineWidth) {
        DrawAsEntity(pWd, CPolylineUtil::NewPolyline(points, bClosed), dElevation, dWidth);
        return;
    }
    cad::Point3dArray lifted = Lift(points, dElevation);
    // A closed square of four points goes out as five vertices, the last equal to the first.
    if (bClosed && !lifted.empty())
        lifted.push_back(lifted.front());
    pWd->geometry().polyline(static_cast<std::uint32_t>(lifted.size()), lifted.data());
}

void CDrawingUtility::DrawLine(cad::GiWorldDraw* pWd, const cad::Point2d& ptStart, const cad::Point2d& ptEnd,
                               double dElevation, double dWidth)
{
    // As an open polyline of two points, a line follows the same width and proxy rules as longer
    // ones.
    DrawPolyline(pWd, {ptStart, ptEnd}, dElevation, dWidth, false);
}

void CDrawingUtility::DrawArc(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                              double dBulge, double dWidth)
{
    if (dBulge < kMinBulge) {
        // The start's elevation serves for the whole segment; the end's z is not used, here or in
        // the arcs below.
        DrawLine(pWd, ptStart.convert2d(), ptEnd.convert2d(), ptStart.z, dWidth);
        return;
    }
    // The limit is lower than that for lines: a width of 0.0005 draws a line thin but an arc as a
    // wide polyline.
    if (std::abs(dWidth) < kMinArcWidth || IsForProxy(pWd)) {
        const BulgeArc arc = MakeBulgeArc(ptStart.convert2d(), ptEnd.convert2d(), dBulge);
        // A degenerate arc draws nothing here, whereas GetArcPoints falls back to a straight
        // chord.
        if (!arc.valid)
            return;
        const cad::Point3d center(arc.center, ptStart.z);
        // Kept flat because the signed sweep turns about the world Z axis from this vector.
        const cad::Vector3d startVector(ptStart.x - center.x, ptStart.y - center.y, 0.0);
        pWd->geometry().circularArc(center, arc.radius, cad::Vector3d::kZAxis, startVector, arc.sweep);
        return;
    }
    DrawAsEntity(pWd, CPolylineUtil::NewPolyline(ptStart.convert2d(), ptEnd.convert2d(), dBulge), ptStart.z, dWidth);
}

void CDrawingUtility::DrawArc(cad::GiWorldDraw* pWd, const cad::Point2d& ptStart, const cad::Point2d& ptEnd,
                              double dElevation, double dBulge, double dWidth)
{
    DrawArc(pWd, cad::Point3d(ptStart, dElevation), cad::Point3d(ptEnd, dElevation), dBulge, dWidth);
}

void CDrawingUtility::DrawArrow(cad::GiWorldDraw* pWd, const cad::Point2d& ptFrom, const cad::Point2d& ptTo,
                                double dLength, double dWidth, double dElevation)
{
    const double dAngle = (ptTo - ptFrom).angle();
    // This is the middle of the open tail, not of the arrow. From (0, 0) to (10, 0) with length 4
    // and width 2 it lies at (3, 0), and the points are (3, -1), (7, 0) and (3, 1). A length
    // greater than the segment makes the offset negative, so the arrow overhangs both ends
    // equally.
    const cad::Point2d ptMid = PolarPoint(ptFrom, dAngle, (ptFrom.distanceTo(ptTo) - dLength) / 2.0);
    const cad::Point2dArray points{PolarPoint(ptMid, dAngle - std::numbers::pi / 2.0, dWidth / 2.0),
                                   PolarPoint(ptMid, dAngle, dLength),
                                   PolarPoint(ptMid, dAngle + std::numbers::pi / 2.0, dWidth / 2.0)};
    // Zero width selects the thin path, whatever width the tray's own lines have.
    DrawPolyline(pWd, points, dElevation, 0.0, false);
}

void CDrawingUtility::DrawArrowInRect(cad::GiWorldDraw* pWd, const cad::Point3dArray& rect)
{
    if (rect.size() < 4)
        return;
    // The middle of the first short end, not of the rectangle; the tip is measured from here along
    // the long side.
    const cad::Point3d ptCenter = CGePointUtil::GetMiddlePoint(rect[0], rect[3]);
    const double dAngle = (rect[1] - rect[0]).convert2d().angle();
    const double dLength = rect[0].distanceTo(rect[1]);
    const double dWidth = rect[0].distanceTo(rect[3]);
    // For a rectangle 100 long and 40 wide the tip lies 65 along, and each stroke is 30 long. At
    // 30 degrees to the axis the strokes reach 15 to either side and about 26 back, so the chevron
    // spans roughly 39 to 65 and sits close to the middle.
    const cad::Point3d ptTip = PolarPoint(ptCenter, dAngle, dLength / 2.0 + 3.0 * dWidth / 8.0);
    const double dBack = dAngle + std::numbers::pi;
    const cad::Point3dArray points{PolarPoint(ptTip, dBack - std::numbers::pi / 6.0, 3.0 * dWidth / 4.0), ptTip,
                                   PolarPoint(ptTip, dBack + std::numbers::pi / 6.0, 3.0 * dWidth / 4.0)};
    pWd->geometry().polyline(points);
}

long CDrawingUtility::GetSegmentLineCount(double dRowLength, double dOffset, double dInterval)
{
    // Written as a negated comparison so that a NaN interval is refused too.
    if (!(std::abs(dInterval) > kMinInterval))
        return 0;
    // The added one is the mark at the offset itself. A row of 1000 with offset 50 and interval
    // 200 gives trunc(4.75) + 1 = 5 marks, at 50, 250, 450, 650 and 850.
    const double dCount = std::trunc((dRowLength - dOffset) / dInterval) + 1.0;
    // Checked while still a double, because converting NaN or a value beyond the range of long is
    // undefined.
    if (!std::isfinite(dCount) || dCount < 1.0 || dCount > static_cast<double>(kMaxMarkCount))
        return 0;
    return static_cast<long>(dCount);
}

void CDrawingUtility::DrawSegmentLines(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                       const cad::Vector2d& direction, double dLength, double dOffset,
                                       double dInterval)
{
    const double dRowAngle = (ptEnd - ptStart).convert2d().angle();
    const double dMarkAngle = direction.angle();
    const long nCount = GetSegmentLineCount(ptStart.distanceTo(ptEnd), dOffset, dInterval);
    for (long k = 0; k < nCount; ++k) {
        // Each position is computed from the start, so rounding errors do not add up along a long
        // row.
        const cad::Point3d ptMark = PolarPoint(ptStart, dRowAngle, dOffset + static_cast<double>(k) * dInterval);
        const cad::Point3dArray mark{ptMark, PolarPoint(ptMark, dMarkAngle, dLength)};
        // A true result from the host ends the row at once, leaving the remaining marks undrawn.
        if (pWd->geometry().polyline(mark))
            return;
    }
}

// 3D faces in the world drawing ----------------------------------------------

void CDrawingUtility::DrawFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& points)
{
    // The host's face list is a vertex count followed by that many indices: four points give 4, 0,
    // 1, 2, 3. The points must therefore come in order around the outline.
    std::vector<std::int32_t> faces;
    faces.reserve(points.size() + 1);
    faces.push_back(static_cast<std::int32_t>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        faces.push_back(static_cast<std::int32_t>(i));
    pWd->geometry().shell(static_cast<std::uint32_t>(points.size()), points.data(),
                          static_cast<std::uint32_t>(faces.size()), faces.data());
}

cad::Point3dArray CDrawingUtility::DrawTransformedFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& points,
                                                       const cad::Matrix3d& mat)
{
    cad::Point3dArray transformed = TransformPoints(points, mat);
    DrawFace(pWd, transformed);
    return transformed;
}

cad::Point3dArray CDrawingUtility::DrawVerticalFace(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart,
                                                    const cad::Point3d& ptEnd, double dHeight,
                                                    const cad::Matrix3d& mat)
{
    // The rectangle is raised before the transform, so the height runs along the Z axis of the
    // matrix's frame.
    return DrawTransformedFace(pWd, GetVerticalRect(ptStart, ptEnd, dHeight), mat);
}

// 3D faces written into the drawing -------------------------------------------

void CDrawingUtility::ExportFace(const cad::Point3dArray& points, const wchar_t* szLayerName)
{
    if (points.size() != 4)
        return;
    // The new face is handed over here; nothing in this function frees it or checks the resulting
    // id.
    CDwgDatabaseUtil::PostToModelSpace(new cad::Face(points[0], points[1], points[2], points[3]), szLayerName);
}

cad::Point3dArray CDrawingUtility::ExportTransformedFace(const cad::Point3dArray& points, const cad::Matrix3d& mat,
                                                         const wchar_t* szLayerName)
{
    cad::Point3dArray transformed = TransformPoints(points, mat);
    ExportFace(transformed, szLayerName);
    // The points come back even when their number is not four and no face was written.
    return transformed;
}

cad::Point3dArray CDrawingUtility::ExportVerticalFace(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                                      double dHeight, const cad::Matrix3d& mat,
                                                      const wchar_t* szLayerName)
{
    return ExportTransformedFace(GetVerticalRect(ptStart, ptEnd, dHeight), mat, szLayerName);
}

cad::ObjectIdArray CDrawingUtility::ExportArcFaces(const cad::Point3d& ptApex, const cad::Point3d& ptArcEnd,
                                                   const cad::Point3d& ptArcStart, const cad::Matrix3d& mat,
                                                   int nColorIndex, const wchar_t* szLayerName)
{
    // The arc is built in local coordinates and transformed afterwards, since GetArcPoints works
    // in plan at one elevation; a tilting matrix applied first would be flattened. The apex gets
    // the same matrix separately.
    const cad::Point3d ptTransformedApex = mat * ptApex;
    const cad::Point3dArray arcPoints =
        TransformPoints(GetArcPoints(ptArcStart, ptArcEnd, std::tan(std::numbers::pi / 8.0)), mat);
    cad::ObjectIdArray ids;
    // Each pair of neighbouring arc points makes one triangle, so 19 points give 18 faces.
    // Coinciding arc ends leave two points and a single triangle.
    for (std::size_t k = 0; k + 1 < arcPoints.size(); ++k) {
        auto* pFace = new cad::Face(ptTransformedApex, arcPoints[k], arcPoints[k + 1]);
        pFace->setColorIndex(nColorIndex);
        ids.push_back(CDwgDatabaseUtil::PostToModelSpace(pFace, szLayerName));
    }
    return ids;
}

// Point computations ---------------------------------------------------------

cad::Point3dArray CDrawingUtility::GetVerticalRect(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                                   double dHeight)
{
    // A negative height puts the second pair of points below the first.
    const cad::Vector3d up(0.0, 0.0, dHeight);
    return {ptStart, ptEnd, ptEnd + up, ptStart + up};
}

cad::Point3dArray CDrawingUtility::OffsetPointsZ(const cad::Point3dArray& points, double dz)
{
    cad::Point3dArray offset = points;
    for (cad::Point3d& pt : offset)
        pt.z += dz;
    return offset;
}

cad::Point3dArray CDrawingUtility::TransformPoints(const cad::Point3dArray& points, const cad::Matrix3d& mat)
{
    cad::Point3dArray transformed = points;
    for (cad::Point3d& pt : transformed)
        pt.transformBy(mat);
    return transformed;
}

cad::Point3dArray CDrawingUtility::GetArcPoints(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                                double dBulge)
{
    const BulgeArc arc = MakeBulgeArc(ptStart.convert2d(), ptEnd.convert2d(), dBulge);
    if (!arc.valid)
        return {ptStart, cad::Point3d(ptEnd.x, ptEnd.y, ptStart.z)};
    // Degrees times 0.2 is one chord per 5 degrees: a quarter circle gives 18 and 7 degrees gives
    // 1. One degree would round to 0, which the minimum prevents, as the loop divides by this
    // count.
    const int nChords = std::max(1, CMathUtil::Round(std::abs(arc.sweep) * 180.0 / std::numbers::pi * 0.2));
    cad::Point3dArray points;
    points.reserve(static_cast<std::size_t>(nChords) + 1);
    const cad::Point3d ptCenter(arc.center, ptStart.z);
    // Both ends are included, so n chords give n + 1 points. The signed sweep makes them run from
    // start to end for clockwise arcs as well.
    for (int i = 0; i <= nChords; ++i)
        points.push_back(PolarPoint(ptCenter, arc.startAngle + i * arc.sweep / nChords, arc.radius));
    return points;
}

cad::Point3dArray CDrawingUtility::GetArcPoints(const cad::Point2d& ptStart, const cad::Point2d& ptEnd,
                                                double dElevation, double dBulge)
{
    return GetArcPoints(cad::Point3d(ptStart, dElevation), cad::Point3d(ptEnd, dElevation), dBulge);
}
