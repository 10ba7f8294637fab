// Area statements: the area of a closed polyline as trapezoids and circular
// segments, each with a formula of rounded measures and a label.
#include "common/base/CConvertUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/Database.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/CircArc2d.h"
#include "host/platform/Format.h"

#include <cmath>
#include <memory>

using cad::Point2d;
using cad::Point3d;
using cad::Point3dArray;

namespace {

// A measure in a formula: rounded, trailing zeros dropped.
std::wstring Measure(double value, int precision)
{
    return CConvertUtil::ToString(value, precision, true);
}

// Gives the middle of the bounding box, not the centroid; it only decides where a trapezoid's
// label goes.
Point3d BoxCentre(const Point3dArray& points)
{
    cad::Extents3d box;
    box.addPoints(points);
    return box.center();
}

// The arc of segment i, always counterclockwise about +Z.
cad::Arc* SegmentArc(const Point2d& p, const Point2d& q, double bulge)
{
    const cad::CircArc2d segment(p, q, bulge);
    const Point2d c = segment.center();
    const double toP = (p - c).angle();
    const double toQ = (q - c).angle();
    // A negative bulge runs clockwise from p to q, so the angles are swapped to keep the arc
    // counterclockwise. With centre (0,0), p (0,1), q (1,0) and a negative bulge, the arc runs
    // from 0 to pi/2. The caller owns the arc.
    return bulge > 0 ? new cad::Arc(Point3d(c, 0), segment.radius(), toP, toQ)
                     : new cad::Arc(Point3d(c, 0), segment.radius(), toQ, toP);
}

} // namespace

// Expects at least four corners in the order lower left, lower right, upper right, upper left,
// with the parallel sides horizontal. The measures are rounded before the area is computed, so
// evaluating the printed formula gives the same number: widths 4 and 2 with height 3 give
// "(4+2)*3/2" and 9.
void CPolylineUtil::CalculateTrapezoidArea(const Point3dArray& trapezoid, int precision, double& area,
                                           std::wstring& text)
{
    const Point3d& p0 = trapezoid[0];
    const Point3d& p1 = trapezoid[1];
    const Point3d& p2 = trapezoid[2];
    const Point3d& p3 = trapezoid[3];
    const double bottom = CMathUtil::Round(p1.x - p0.x, precision);
    const double top = CMathUtil::Round(p2.x - p3.x, precision);
    const double height = CMathUtil::Round(p3.y - p0.y, precision);
    // A side whose rounded width vanishes turns the shape into a triangle, and the zero stays out
    // of the text.
    if (std::abs(bottom) < 1e-4) {
        text = Measure(top, precision) + L"*" + Measure(height, precision) + L"/2";
        area = height * top * 0.5;
    } else if (std::abs(top) < 1e-4) {
        text = Measure(bottom, precision) + L"*" + Measure(height, precision) + L"/2";
        area = height * bottom * 0.5;
    } else if (std::abs(bottom - top) < 1e-4 && std::abs(p0.x - p3.x) < 1e-4) {
        // Equal widths alone could also be a slanted parallelogram; only aligned left corners make
        // this a rectangle. The slanted case falls through to the general formula, which gives the
        // same area.
        text = Measure(bottom, precision) + L"*" + Measure(height, precision);
        area = height * bottom;
    } else {
        text = L"(" + Measure(bottom, precision) + L"+" + Measure(top, precision) + L")*" +
               Measure(height, precision) + L"/2";
        area = (top + bottom) * height * 0.5;
    }
}

// Circular segment between arc and chord: (theta - sin theta) * r * r / 2, theta in radians. With
// precision 2, r = 2 and a sweep of 3*pi/2, theta is 4.71 and the sine -1, giving
// "2*2*(4.71-(-1))/2" and 11.42.
std::wstring CPolylineUtil::GetArcFormula(const cad::Arc* arc, int precision, double& area)
{
    double angle = arc->endAngle() - arc->startAngle();
    // An arc crossing angle 0 ends at a smaller angle than it starts; a full turn (2*pi) makes the
    // sweep positive.
    if (angle < 0)
        angle += 8 * std::atan(1.0);
    const double theta = CMathUtil::Round(angle, precision);
    const double r = CMathUtil::Round(arc->radius(), precision);
    // The sine is taken from the rounded theta, so a reader can reproduce it from the printed
    // value.
    const double s = CMathUtil::Round(std::sin(theta), precision);
    area = (theta - s) * r * r * 0.5;
    // Sweeps beyond pi have a negative sine, which needs brackets after the minus sign.
    const std::wstring sine = s >= 0 ? Measure(s, precision) : L"(" + Measure(s, precision) + L")";
    const std::wstring radius = Measure(r, precision);
    return radius + L"*" + radius + L"*(" + Measure(theta, precision) + L"-" + sine + L")/2";
}

void CPolylineUtil::GetCurveCenterAndArea(const cad::Curve* curve, const wchar_t* layer, bool draw, double& area,
                                          Point3d& centre)
{
    cad::Polyline* region = nullptr;
    if (const auto* arc = cad::Arc::cast(curve)) {
        double start = arc->startAngle();
        const double end = arc->endAngle();
        if (start > end)
            start -= 2 * CMathUtil::PI();
        Point3d from, to;
        arc->getStartPoint(from);
        arc->getEndPoint(to);
        // The bulge is the tangent of a quarter of the sweep. For an arc from 3*pi/2 to pi/2,
        // start becomes -pi/2, the sweep pi and the bulge 1, a half circle.
        region = NewPolyline(from.convert2d(), to.convert2d(), std::tan((end - start) / 4));
    } else {
        region = NewPolyline(CCurveUtil::GetSamplePoints(curve, 0.1), false);
    }
    // Closing adds the chord, so the area covers just the piece between curve and chord.
    region->setClosed(true);
    area = 0.0;
    region->getArea(area);
    centre = CEntityUtil::GetCenterPoint(region);
    if (!draw) {
        // Without drawing, the region was needed only for measuring and is freed here; otherwise
        // it is posted to model space below and must not be deleted.
        delete region;
        return;
    }
    region->setColorIndex(6);
    CDwgDatabaseUtil::PostToModelSpace(region, layer, nullptr);
}

void CPolylineUtil::LabelRegionArea(const Point3d& point, int number, double area, const wchar_t* layer, bool draw,
                                    int precision)
{
    if (!draw)
        return;
    const std::wstring label = cad::format(L"S%d=", number) + CConvertUtil::ToString(area, precision, false);
    auto* text = new cad::Text(point, label, cad::ObjectId(), 1.0, 0.0);
    CDwgDatabaseUtil::PostToModelSpace(text, layer, nullptr);
}

// Sums the trapezoids of the polygon through the vertices, then adds or subtracts a circular
// segment for each arc. sumOfPieces comes from rounded measures and hostArea from the exact curve,
// so the two can differ slightly.
void CPolylineUtil::GetAreaFormula(const cad::Polyline* pl, const wchar_t* layer, int precision, bool draw,
                                   bool layerOn, double& sumOfPieces, double& hostArea, std::wstring& formula)
{
    hostArea = 0.0;
    pl->getArea(hostArea);
    Point3dArray vertices;
    GetVerts(pl, vertices);
    // The outline with every arc replaced by its chord, kept to tell which way each arc bulges.
    const std::unique_ptr<cad::Polyline> straight(NewPolyline(vertices, true));
    sumOfPieces = 0.0;
    std::vector<std::wstring> pieces;
    int number = 0;

    std::vector<Point3dArray> trapezoids;
    SweepLineToPolygon(vertices, trapezoids, layer, draw);
    for (const Point3dArray& trapezoid : trapezoids) {
        double area = 0.0;
        std::wstring text;
        CalculateTrapezoidArea(trapezoid, precision, area, text);
        pieces.push_back(text);
        sumOfPieces += area;
        // The number advances even when nothing is drawn, and the arcs below continue the same
        // count.
        LabelRegionArea(BoxCentre(trapezoid), ++number, area, layer, draw, precision);
    }

    const unsigned n = pl->numVerts();
    for (unsigned i = 0; i < n; ++i) {
        double bulge = 0.0;
        pl->getBulgeAt(i, bulge);
        if (!(std::abs(bulge) > 1e-7))
            continue;
        Point2d p, q;
        pl->getPointAt(i, p);
        // The last vertex wraps round to the first, so the closing segment is handled too.
        pl->getPointAt((i + 1) % n, q);
        const std::unique_ptr<cad::Arc> arc(SegmentArc(p, q, bulge));
        double area = 0.0;
        Point3d centre;
        GetCurveCenterAndArea(arc.get(), layer, draw, area, centre);
        // Overwrites the area measured from the region with the one from rounded measures, keeping
        // sum, label and formula consistent; only the centre is kept from the call above.
        std::wstring text = GetArcFormula(arc.get(), precision, area);
        // An arc bulging into the straight polygon takes its segment away.
        if (PtRelationToPoly(straight.get(), CCurveUtil::GetMiddlePoint(arc.get()).convert2d(), 1e-4) == 1) {
            // A 4 by 4 square with one side replaced by an inward half circle of radius 2 gives 16
            // - 6.28 = 9.72 at precision 2.
            area = -area;
            text = L"-" + text;
        }
        pieces.push_back(text);
        sumOfPieces += area;
        LabelRegionArea(centre, ++number, area, layer, draw, precision);
    }

    // Runs after all posting and also when draw is false, so a call that only calculates still
    // switches the layer.
    CLayerUtil::SetOn(layer ? layer : L"", layerOn);
    formula.clear();
    for (const std::wstring& piece : pieces)
        formula += piece + L"+";
    // Drops the plus left after the last piece; with no pieces the formula stays empty.
    while (!formula.empty() && formula.back() == L'+')
        formula.pop_back();
}
