/*
 * Measures, tests and converts axis-aligned boxes, reads them from entities and merges the boxes
 * of many entities into groups. The id forms open the entity for read themselves, and a failed
 * opening or missing extents ends in false or null. GetExtentRelation sorts two boxes into apart,
 * inside, contain or overlap, and the merging rests on that answer. GetLocalCombinedExtent gathers
 * the entity boxes, sorts them with the larger area first and hands them to UnionExtents, which
 * repeats its passes until one of them merges no overlapping pair.
 */
#include "common/drawing/CExtentUtil.h"

#include "common/geometry/CGeRectangleUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/ProxyEntity.h"
#include "host/database/entities/Polyline.h"

#include <algorithm>

using cad::Extents3d;
using cad::Point3d;

CExtentUtil::~CExtentUtil() = default;

double CExtentUtil::GetWidth(const Extents3d& extents)
{
    return extents.maxPoint().x - extents.minPoint().x;
}

double CExtentUtil::GetHeight(const Extents3d& extents)
{
    return extents.maxPoint().y - extents.minPoint().y;
}

Extents3d CExtentUtil::Expand(const Extents3d& extents, double margin)
{
    const Point3d& lo = extents.minPoint();
    const Point3d& hi = extents.maxPoint();
    // The margin goes on every side in x and y, so a box 10 wide with margin 2 becomes 14 wide. A
    // negative margin shrinks the box, and z is kept.
    return Extents3d(Point3d(lo.x - margin, lo.y - margin, lo.z), Point3d(hi.x + margin, hi.y + margin, hi.z));
}

bool CExtentUtil::IsIn(const Extents3d& extents, const cad::Point2d& p)
{
    const Point3d& lo = extents.minPoint();
    const Point3d& hi = extents.maxPoint();
    return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y;
}

bool CExtentUtil::IsIn(const Extents3d& extents, const Point3d& p)
{
    return IsIn(extents, p.convert2d()) && extents.minPoint().z <= p.z && p.z <= extents.maxPoint().z;
}

namespace {

// Whether inner lies within outer, by the tolerant less-or-equal.
bool LiesWithin(const Extents3d& inner, const Extents3d& outer)
{
    return CMathUtil::IsLessOrEqual(inner.maxPoint().x, outer.maxPoint().x) &&
           CMathUtil::IsLessOrEqual(inner.maxPoint().y, outer.maxPoint().y) &&
           CMathUtil::IsLessOrEqual(outer.minPoint().x, inner.minPoint().x) &&
           CMathUtil::IsLessOrEqual(outer.minPoint().y, inner.minPoint().y);
}

} // namespace

bool CExtentUtil::Contain(const Extents3d& a, const Extents3d& b)
{
    const double wa = GetWidth(a);
    const double ha = GetHeight(a);
    const double wb = GetWidth(b);
    const double hb = GetHeight(b);
    // The product is negative when one box is wider and the other higher, and then neither can
    // hold the other: 10 x 2 against 4 x 5 gives (2 - 5) * (10 - 4) = -18. The small slack lets
    // boxes of nearly the same width or height go on to the tolerant test.
    if ((ha - hb) * (wa - wb) < -1e-7)
        return false;
    // Whichever box is larger in a dimension has to be the outer one. Boxes of equal size take the
    // last line, where a is the outer box.
    if (wb > wa || hb > ha)
        return LiesWithin(a, b);
    return LiesWithin(b, a);
}

bool CExtentUtil::Intersect(const Extents3d& a, const Extents3d& b)
{
    return CGeRectangleUtil::IntersectWithRectangle(a.minPoint().convert2d(), a.maxPoint().convert2d(),
                                                    b.minPoint().convert2d(), b.maxPoint().convert2d(), 1e-7);
}

RectangleRelation CExtentUtil::GetExtentRelation(const Extents3d& a, const Extents3d& b, double tolerance)
{
    return GetExtentRelation(a.minPoint().x, a.maxPoint().x, a.minPoint().y, a.maxPoint().y, b.minPoint().x,
                             b.maxPoint().x, b.minPoint().y, b.maxPoint().y, tolerance);
}

RectangleRelation CExtentUtil::GetExtentRelation(double ax1, double ax2, double ay1, double ay2, double bx1,
                                                 double bx2, double by1, double by2, double t)
{
    // A gap no wider than t still counts as meeting. With t = 1 and a ending at x = 10, a b
    // starting at 11 is not apart, while one starting at 11.5 is.
    if (ax1 > bx2 + t || bx1 > ax2 + t || ay1 > by2 + t || by1 > ay2 + t)
        return kRectangleApart;
    // Since t is added to b's lower sides too, a must start at least t beyond them. With t = 1 and
    // b from 0 to 10 on both axes, a from 1 to 11 is inside, but a from 0 to 10 fails this test
    // and the next and comes out as overlap.
    if (ax1 >= bx1 + t && ay1 >= by1 + t && ax2 <= bx2 + t && ay2 <= by2 + t)
        return kRectangleInside;
    if (ax1 <= bx1 + t && ay1 <= by1 + t && ax2 >= bx2 + t && ay2 >= by2 + t)
        return kRectangleContain;
    return kRectangleOverlap;
}

bool CExtentUtil::GetExtent(const cad::ObjectId& id, Extents3d& extents)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity && entity->getGeomExtents(extents) == cad::Status::ok;
}

bool CExtentUtil::GetExtent(const cad::ObjectId& id, double& width, double& height)
{
    Extents3d extents;
    if (!GetExtent(id, extents))
        return false;
    width = GetWidth(extents);
    height = GetHeight(extents);
    return true;
}

cad::Polyline* CExtentUtil::GetExtentPolyline(const Extents3d& extents)
{
    const Point3d& lo = extents.minPoint();
    const Point3d& hi = extents.maxPoint();
    const cad::Point2d corners[] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    auto* polyline = new cad::Polyline();
    for (unsigned i = 0; i < 4; ++i)
        polyline->addVertexAt(i, corners[i], 0.0, -1.0, -1.0);
    // Closing the polyline supplies the fourth side, so the first corner is not added again.
    polyline->setClosed(true);
    return polyline;
}

cad::Polyline* CExtentUtil::GetExtentPolyline(const cad::Entity* entity)
{
    Extents3d extents;
    // Both failures are caught before a polyline is allocated, so there is nothing to release on
    // this path.
    if (!entity || entity->getGeomExtents(extents) != cad::Status::ok)
        return nullptr;
    return GetExtentPolyline(extents);
}

cad::Polyline* CExtentUtil::GetExtentPolyline(const cad::ObjectId& id)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity ? GetExtentPolyline(entity.object()) : nullptr;
}

CRectExtent CExtentUtil::AcDbExtentToRectExtent(const Extents3d& extents)
{
    return CRectExtent(extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x, extents.maxPoint().y);
}

Extents3d CExtentUtil::RectExtentToAcDbExtent(const CRectExtent& rect)
{
    Extents3d extents;
    // CRectExtent holds no z, so both corners get 0 and a round trip through it loses the z range
    // of the original box.
    extents.addPoint(Point3d(rect.m_dMinX, rect.m_dMinY, 0));
    extents.addPoint(Point3d(rect.m_dMaxX, rect.m_dMaxY, 0));
    return extents;
}

void CExtentUtil::GetLocalCombinedExtent(const cad::ObjectIdArray& ids, double tolerance,
                                         std::vector<CRectExtent>& result)
{
    std::vector<CRectExtent> boxes;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (!entity || cad::ProxyEntity::cast(entity.object()))
            continue;
        Extents3d extents;
        if (entity->getGeomExtents(extents) == cad::Status::ok)
            boxes.push_back(AcDbExtentToRectExtent(extents));
    }
    // With the larger boxes in front, a box that holds others tends to be the one kept at i, and
    // the smaller ones are simply dropped from the list.
    std::sort(boxes.begin(), boxes.end(), CompareRectExtentByArea);
    UnionExtents(boxes, tolerance);
    result = std::move(boxes);
}

void CExtentUtil::UnionExtents(std::vector<CRectExtent>& boxes, double tolerance)
{
    // A box that grows may reach one it was already found apart from, hence the repeated passes.
    // With tolerance 0, equal y ranges and x ranges 0..4, 5..8 and 3.5..5.5, the first pass joins
    // the first and third into 0..5.5, and the second pass joins that with 5..8.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size();) {
                // These references point into the vector and must not be used after the erase
                // below, which shifts its elements.
                const CRectExtent& p = boxes[i];
                const CRectExtent& q = boxes[j];
                const RectangleRelation relation = GetExtentRelation(p.m_dMinX, p.m_dMaxX, p.m_dMinY, p.m_dMaxY,
                                                                     q.m_dMinX, q.m_dMaxX, q.m_dMinY, q.m_dMaxY,
                                                                     tolerance);
                if (relation == kRectangleApart) {
                    ++j;
                    continue;
                }
                // A box judged to contain the other needs no growth. In the other two cases box i
                // takes in box j before j is erased.
                if (relation != kRectangleContain)
                    boxes[i].AddExt(boxes[j]);
                if (relation == kRectangleOverlap)
                    merged = true;
                // j is not advanced here, because the next box slides into its place.
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
            }
        }
    }
}

bool CExtentUtil::CompareRectExtentByArea(const CRectExtent& a, const CRectExtent& b)
{
    // The comparison must stay strict: std::sort requires that two boxes of equal area each answer
    // false against the other.
    return a.GetWidth() * a.GetHeight() > b.GetWidth() * b.GetHeight();
}
