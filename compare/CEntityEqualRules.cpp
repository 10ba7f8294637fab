/*
 * Decides whether two drawing entities of the same kind count as equal, with a separate stateless
 * rule for each kind. The rules compare positions, sizes, flags and texts rather than object ids,
 * since the two entities may belong to different databases. Callers pass two non-null entities
 * already cast to the kind, because the rules dereference them at once. GetAnchor is tied to the
 * rules: it names a point that the rule compares too, and CEntityIndex passes over candidates
 * whose anchor lies too far away. Whoever changes the point or tolerance of a rule must change
 * GetAnchor with it.
 */
#include "compare/CEntityEqualRules.h"

#include "common/drawing/CBlockUtil.h"
#include "common/geometry/CGePointUtil.h"

#include "host/database/ObjectGuard.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/DbPoint.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Mline.h"
#include "host/database/entities/MlineStyle.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Polyline3d.h"
#include "host/database/entities/Ray.h"
#include "host/database/entities/Region.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/Spline.h"
#include "host/database/entities/Text.h"
#include "host/database/entities/Vertex2d.h"
#include "host/database/entities/Vertex3d.h"
#include "host/database/entities/Xline.h"
#include "host/platform/TextCase.h"

#include <cmath>
#include <memory>

namespace {

// Widths and bulges of lightweight polylines compare with a fixed tolerance,
// whatever the precision; so do the positions of texts.
constexpr double kFixedVertexTolerance = 1e-7;
// GetAnchor and both text rules share this value. If GetAnchor reported less than the rules
// accept, the index would pass over texts that the rules find equal.
constexpr double kFixedTextPositionTolerance = 1e-7;

// Both sides are lowered before the comparison, so "Door" equals "DOOR"; spaces are kept and still
// count.
bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return cad::toLower(a) == cad::toLower(b);
}

// Every vertex the polyline's iterator visits, whatever its kind (fit and
// spline-frame vertices included).
template <class VertexT> cad::Point3dArray VertexPositions(const cad::VertexIterator& start)
{
    cad::Point3dArray positions;
    auto it = start;
    for (it.start(); !it.done(); it.step()) {
        // A vertex with an id is opened through a guard, and one without an id is read directly
        // from the iterator. A vertex that cannot be opened adds no position, so the list can be
        // shorter than the polyline.
        if (!it.objectId().isNull()) {
            cad::ObjectGuard<VertexT> vertex(it.objectId(), cad::OpenMode::forRead);
            if (vertex)
                positions.push_back(vertex->position());
        } else if (const auto* vertex = VertexT::cast(it.entity())) {
            positions.push_back(vertex->position());
        }
    }
    return positions;
}

// The name of a record the entity refers to, empty when it cannot be read.
template <class RecordT> std::wstring RecordName(cad::ObjectId id)
{
    cad::ObjectGuard<RecordT> record(id, cad::OpenMode::forRead);
    return record ? std::wstring(record->name()) : std::wstring();
}

struct RegionAreaProps {
    double perimeter = 0, area = 0, prodInertia = 0;
    cad::Point2d centroid, extentsLow, extentsHigh;
    double momInertia[2] = {0, 0}, prinMoments[2] = {0, 0}, radiiGyration[2] = {0, 0};
    cad::Vector2d prinAxes[2];
};

// On the world XY plane; all zero when the host cannot compute them.
RegionAreaProps AreaPropsOf(const cad::Region* region)
{
    RegionAreaProps p;
    // Both regions are measured from the same origin and axes, so a shift between the drawings
    // shows up in the centroid and extents. On failure a fresh struct is returned, which keeps
    // partly written results out of the comparison.
    if (region->getAreaProp(cad::Point3d(0, 0, 0), cad::Vector3d(1, 0, 0), cad::Vector3d(0, 1, 0), p.perimeter,
                            p.area, p.centroid, p.momInertia, p.prodInertia, p.prinMoments, p.prinAxes,
                            p.radiiGyration, p.extentsLow, p.extentsHigh) != cad::Status::ok)
        return RegionAreaProps();
    return p;
}

} // namespace

// The first cast that succeeds decides the anchor. BuildEntityIndex passes precision 0 and uses
// just the point, while a probe passes the real precision and searches within the returned
// tolerance. When this returns false, the index compares the entity without narrowing by position.
bool CEntityEqualRules::GetAnchor(const cad::Entity* pEnt, double precision, cad::Point3d& anchor,
                                  double& tolerance)
{
    tolerance = precision;
    if (const auto* point = cad::DbPoint::cast(pEnt))
        anchor = point->position();
    else if (const auto* line = cad::Line::cast(pEnt))
        anchor = line->startPoint();
    else if (cad::Polyline::cast(pEnt) || cad::Polyline2d::cast(pEnt) || cad::Polyline3d::cast(pEnt))
        return false;
    else if (const auto* circle = cad::Circle::cast(pEnt))
        anchor = circle->center();
    else if (const auto* arc = cad::Arc::cast(pEnt))
        anchor = arc->center();
    else if (const auto* xline = cad::Xline::cast(pEnt))
        anchor = xline->basePoint();
    else if (const auto* ray = cad::Ray::cast(pEnt))
        anchor = ray->basePoint();
    else if (cad::Spline::cast(pEnt) || cad::Mline::cast(pEnt))
        return false;
    else if (const auto* reference = cad::BlockReference::cast(pEnt))
        anchor = reference->position();
    else if (cad::Hatch::cast(pEnt) || cad::Region::cast(pEnt))
        return false;
    else if (const auto* text = cad::Text::cast(pEnt))
        anchor = text->position(), tolerance = kFixedTextPositionTolerance;
    else if (const auto* mtext = cad::MText::cast(pEnt))
        anchor = mtext->location(), tolerance = kFixedTextPositionTolerance;
    else if (const auto* solid = cad::Solid::cast(pEnt))
        solid->getPointAt(0, anchor);
    else
        return false;
    // The index sorts and binary-searches anchors by x, and a NaN among them would break that
    // order. Such an entity is therefore handled like one without an anchor.
    return std::isfinite(anchor.x) && std::isfinite(anchor.y);
}

// The comparison is strict: with tolerance 0.01, 10 and 10.004 are equal, but 10 and 10.02 are
// not. A tolerance of 0 rejects even identical values, and a NaN on either side gives false.
bool CEntityEqualRules::IsEqualDouble(double a, double b, double tolerance) { return std::abs(a - b) < tolerance; }

bool CEntityEqualRules::IsEqualPointArray(const cad::Point3dArray& first, const cad::Point3dArray& second,
                                          double tolerance)
{
    return CGePointUtil::IsEqual(first, second, true, tolerance);
}

bool CEntityEqualRules::IsEqualPoint(const cad::DbPoint* a, const cad::DbPoint* b, double precision)
{
    return CGePointUtil::IsEqual(a->position(), b->position(), precision);
}

// Direction counts: a line from (0,0) to (10,0) differs from one drawn from (10,0) to (0,0).
// GetAnchor depends on this, as it takes the start point alone.
bool CEntityEqualRules::IsEqualLine(const cad::Line* a, const cad::Line* b, double precision)
{
    return CGePointUtil::IsEqual(a->startPoint(), b->startPoint(), precision) &&
           CGePointUtil::IsEqual(a->endPoint(), b->endPoint(), precision);
}

bool CEntityEqualRules::IsEqualPolyline(const cad::Polyline* a, const cad::Polyline* b, double precision)
{
    // Equal vertex counts are required first, so that the index i below is valid in both
    // polylines.
    if (a->isClosed() != b->isClosed() || a->numVerts() != b->numVerts())
        return false;
    for (unsigned i = 0; i < a->numVerts(); ++i) {
        cad::Point2d pa, pb;
        double sa = 0, ea = 0, sb = 0, eb = 0, bulgeA = 0, bulgeB = 0;
        a->getPointAt(i, pa);
        b->getPointAt(i, pb);
        a->getWidthsAt(i, sa, ea);
        b->getWidthsAt(i, sb, eb);
        a->getBulgeAt(i, bulgeA);
        b->getBulgeAt(i, bulgeB);
        // Vertices are paired by index, so the same closed outline begun at another corner is
        // different. A width that is off by 0.001 also makes a difference, even when the precision
        // is 0.01.
        if (!CGePointUtil::IsEqual(pa, pb, precision) || !IsEqualDouble(sa, sb, kFixedVertexTolerance) ||
            !IsEqualDouble(ea, eb, kFixedVertexTolerance) || !IsEqualDouble(bulgeA, bulgeB, kFixedVertexTolerance))
            return false;
    }
    return true;
}

bool CEntityEqualRules::IsEqual2dPolyline(const cad::Polyline2d* a, const cad::Polyline2d* b, double precision)
{
    // The vertex positions and the default widths compare within the caller's precision here, not
    // within the fixed tolerance of the lightweight polylines.
    return IsEqualPointArray(VertexPositions<cad::Vertex2d>(*a->vertexIterator()),
                             VertexPositions<cad::Vertex2d>(*b->vertexIterator()), precision) &&
           IsEqualDouble(a->defaultStartWidth(), b->defaultStartWidth(), precision) &&
           IsEqualDouble(a->defaultEndWidth(), b->defaultEndWidth(), precision) && a->isClosed() == b->isClosed() &&
           a->polyType() == b->polyType();
}

bool CEntityEqualRules::IsEqual3dPolyline(const cad::Polyline3d* a, const cad::Polyline3d* b, double precision)
{
    return IsEqualPointArray(VertexPositions<cad::Vertex3d>(*a->vertexIterator()),
                             VertexPositions<cad::Vertex3d>(*b->vertexIterator()), precision) &&
           a->isClosed() == b->isClosed();
}

bool CEntityEqualRules::IsEqualCircle(const cad::Circle* a, const cad::Circle* b, double precision)
{
    return CGePointUtil::IsEqual(a->center(), b->center(), precision) &&
           IsEqualDouble(a->radius(), b->radius(), precision);
}

bool CEntityEqualRules::IsEqualArc(const cad::Arc* a, const cad::Arc* b, double precision)
{
    // The precision serves for lengths and angles alike. Angles are compared as plain numbers,
    // without reducing them to one turn.
    return CGePointUtil::IsEqual(a->center(), b->center(), precision) &&
           IsEqualDouble(a->radius(), b->radius(), precision) &&
           IsEqualDouble(a->startAngle(), b->startAngle(), precision) &&
           IsEqualDouble(a->endAngle(), b->endAngle(), precision);
}

bool CEntityEqualRules::IsEqualXline(const cad::Xline* a, const cad::Xline* b, double precision)
{
    // Directions go through the host's own vector comparison, not the precision. Opposite
    // directions such as (1,0,0) and (-1,0,0) are different, and so are two base points further
    // apart than the precision on the same infinite line.
    return CGePointUtil::IsEqual(a->basePoint(), b->basePoint(), precision) && a->unitDir().isEqualTo(b->unitDir());
}

bool CEntityEqualRules::IsEqualRay(const cad::Ray* a, const cad::Ray* b, double precision)
{
    return CGePointUtil::IsEqual(a->basePoint(), b->basePoint(), precision) && a->unitDir().isEqualTo(b->unitDir());
}

bool CEntityEqualRules::IsEqualSpline(const cad::Spline* a, const cad::Spline* b, double precision)
{
    cad::Point3dArray fitA, fitB;
    int degreeA = 0, degreeB = 0;
    double tolA = 0, tolB = 0;
    cad::Vector3d startA, endA, startB, endB;
    a->getFitData(fitA, degreeA, tolA, startA, endA);
    b->getFitData(fitB, degreeB, tolB, startB, endB);
    const bool tangentsA = !startA.isZeroLength() || !endA.isZeroLength();
    const bool tangentsB = !startB.isZeroLength() || !endB.isZeroLength();
    // The cheap tests on counts, degree, tolerance and end tangents come first; the fit points are
    // compared last.
    return fitA.size() == fitB.size() && degreeA == degreeB && IsEqualDouble(tolA, tolB, precision) &&
           tangentsA == tangentsB && startA.isEqualTo(startB) && endA.isEqualTo(endB) &&
           IsEqualPointArray(fitA, fitB, precision);
}

bool CEntityEqualRules::IsEqualMline(const cad::Mline* a, const cad::Mline* b, double precision)
{
    if (a->numVertices() != b->numVertices())
        return false;
    for (int i = 0; i < a->numVertices(); ++i)
        if (!CGePointUtil::IsEqual(a->vertexAt(i), b->vertexAt(i), precision))
            return false;
    // The styles are records of their own drawings, so their names are compared instead of their
    // ids. If either style cannot be opened, the multilines count as different.
    cad::ObjectGuard<cad::MlineStyle> styleA(a->style(), cad::OpenMode::forRead);
    cad::ObjectGuard<cad::MlineStyle> styleB(b->style(), cad::OpenMode::forRead);
    return styleA && styleB && styleA->name() == styleB->name();
}

bool CEntityEqualRules::IsEqualBlockReference(const cad::BlockReference* a, const cad::BlockReference* b,
                                              double precision)
{
    // A rotation difference exactly as large as the precision still passes here, whereas
    // IsEqualDouble would reject it.
    if (!CGePointUtil::IsEqual(a->position(), b->position(), precision) ||
        std::abs(a->rotation() - b->rotation()) > precision || !a->scaleFactors().isEqualTo(b->scaleFactors()))
        return false;
    std::vector<std::wstring> tagsA, tagsB;
    CBlockUtil::GetBlcokAttributeTexts(a, tagsA);
    CBlockUtil::GetBlcokAttributeTexts(b, tagsB);
    if (tagsA.size() != tagsB.size())
        return false;
    // Attribute texts are paired by position in the lists: {"A1", "door"} equals {"a1", "DOOR"}
    // but not {"door", "A1"}. The size check above keeps the index valid for both.
    for (size_t i = 0; i < tagsA.size(); ++i)
        if (!SameTextIgnoringCase(tagsA[i], tagsB[i]))
            return false;
    return true;
}

bool CEntityEqualRules::IsEqualHatch(const cad::Hatch* a, const cad::Hatch* b, double precision)
{
    // The location of the hatch does not enter the rule, which is why GetAnchor offers no anchor
    // for hatches.
    return a->patternName() == b->patternName() && IsEqualDouble(a->patternScale(), b->patternScale(), precision);
}

bool CEntityEqualRules::IsEqualRegion(const cad::Region* a, const cad::Region* b, double precision)
{
    // Regions are compared by their measured properties, all against the same precision. Area
    // grows with the square of the size, so large regions are held to a tighter match: widening a
    // 1000 by 1000 square by 0.001 changes its area by 1, which fails at precision 0.01 although
    // the extents still agree.
    const RegionAreaProps pa = AreaPropsOf(a), pb = AreaPropsOf(b);
    if (!IsEqualDouble(pa.area, pb.area, precision) || !IsEqualDouble(pa.perimeter, pb.perimeter, precision) ||
        !CGePointUtil::IsEqual(pa.centroid, pb.centroid, precision) ||
        !CGePointUtil::IsEqual(pa.extentsLow, pb.extentsLow, precision) ||
        !CGePointUtil::IsEqual(pa.extentsHigh, pb.extentsHigh, precision) ||
        !IsEqualDouble(pa.prodInertia, pb.prodInertia, precision))
        return false;
    for (int axis = 0; axis < 2; ++axis)
        if (!IsEqualDouble(pa.momInertia[axis], pb.momInertia[axis], precision) ||
            !IsEqualDouble(pa.prinMoments[axis], pb.prinMoments[axis], precision) ||
            !IsEqualDouble(pa.radiiGyration[axis], pb.radiiGyration[axis], precision) ||
            !pa.prinAxes[axis].isEqualTo(pb.prinAxes[axis]))
            return false;
    return true;
}

// Text styles of two drawings are distinct records: they compare by name.
bool CEntityEqualRules::IsEqualText(const cad::Text* a, const cad::Text* b, double precision)
{
    // A text moved by 0.001 is different even at precision 0.01. The numeric tests come before the
    // style names, so the style records are opened just for texts that have passed them.
    return CGePointUtil::IsEqual(a->position(), b->position(), kFixedTextPositionTolerance) &&
           IsEqualDouble(a->height(), b->height(), precision) &&
           IsEqualDouble(a->widthFactor(), b->widthFactor(), precision) &&
           a->horizontalMode() == b->horizontalMode() && a->verticalMode() == b->verticalMode() &&
           RecordName<cad::TextStyleTableRecord>(a->textStyle()) ==
               RecordName<cad::TextStyleTableRecord>(b->textStyle()) &&
           SameTextIgnoringCase(a->textString(), b->textString());
}

bool CEntityEqualRules::IsEqualMText(const cad::MText* a, const cad::MText* b, double precision)
{
    // The attachment must match because the same location with another attachment places the text
    // on a different side of that point.
    return CGePointUtil::IsEqual(a->location(), b->location(), kFixedTextPositionTolerance) &&
           IsEqualDouble(a->textHeight(), b->textHeight(), precision) &&
           IsEqualDouble(a->width(), b->width(), precision) && a->attachment() == b->attachment() &&
           SameTextIgnoringCase(a->contents(), b->contents());
}

bool CEntityEqualRules::IsEqualSolid(const cad::Solid* a, const cad::Solid* b, double precision)
{
    // Corners are paired by index, so the same shape listed from another corner is different.
    // Corner 0 is the one GetAnchor uses.
    for (std::uint16_t i = 0; i < 4; ++i) {
        cad::Point3d pa, pb;
        a->getPointAt(i, pa);
        b->getPointAt(i, pb);
        if (!CGePointUtil::IsEqual(pa, pb, precision))
            return false;
    }
    return true;
}
