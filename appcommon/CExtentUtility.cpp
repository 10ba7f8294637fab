/*
 * Computes corner lists, widened boxes, closed outlines and diagonal lengths from axis-aligned
 * boxes, and reads such boxes from entities. The outline path runs from a box through
 * GetExtentCorners2d to a new polyline, which AddExtentsPolyline colours and appends to model
 * space. Unions are built from the single boxes that GetEntityExtents reads. The methods are
 * static and keep no state between calls.
 */
#include "appcommon/CExtentUtility.h"

#include "appcommon/CEntityUtility.h"

#include "host/database/Curve.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"

#include <memory>

CExtentUtility::~CExtentUtility() = default;

cad::Point2dArray CExtentUtility::GetExtentCorners2d(const cad::Extents3d& extents)
{
    const cad::Point3d& low = extents.minPoint();
    const cad::Point3d& high = extents.maxPoint();
    return {{low.x, low.y}, {low.x, high.y}, {high.x, high.y}, {high.x, low.y}};
}

cad::Point3dArray CExtentUtility::GetExtentCorners(const cad::Extents3d& extents)
{
    const cad::Point3d& low = extents.minPoint();
    const cad::Point3d& high = extents.maxPoint();
    return {low, {low.x, high.y, low.z}, high, {high.x, low.y, high.z}};
}

cad::Extents3d CExtentUtility::ExpandExtents(const cad::Extents3d& extents, double margin)
{
    const cad::Point3d& low = extents.minPoint();
    const cad::Point3d& high = extents.maxPoint();
    return {{low.x - margin, low.y - margin, 0.0}, {high.x + margin, high.y + margin, 0.0}};
}

cad::Polyline* CExtentUtility::CreateExtentsPolyline(const cad::Extents3d& extents)
{
    cad::Polyline* outline = CEntityUtility::CreatePolyline(GetExtentCorners2d(extents), 0.0);
    outline->setClosed(true);
    return outline;
}

cad::ObjectId CExtentUtility::AddExtentsPolyline(const cad::Extents3d& extents, int colorIndex)
{
    // The unique_ptr owns the outline until the append succeeds; on a null id it is not released
    // and the outline is deleted on return.
    std::unique_ptr<cad::Polyline> outline(CreateExtentsPolyline(extents));
    outline->setColorIndex(colorIndex);
    const cad::ObjectId id = CEntityUtility::AppendToModelSpace(outline.get(), nullptr, nullptr);
    if (!id.isNull())
        outline.release();
    return id;
}

cad::Polyline* CExtentUtility::GetFirstOffsetPolyline(const cad::Curve* pCurve, double distance)
{
    cad::EntityArray offsets;
    if (!pCurve || pCurve->getOffsetCurves(distance, offsets) != cad::Status::ok || offsets.empty())
        return nullptr;
    // When the first curve is no polyline the cast gives null, so the loop below spares nothing
    // and deletes the first curve too.
    cad::Polyline* first = cad::Polyline::cast(offsets.front());
    for (cad::Entity* offset : offsets)
        if (offset != first)
            delete offset;
    return first;
}

double CExtentUtility::GetDiagonalLength(const cad::Extents3d& extents)
{
    return extents.minPoint().distanceTo(extents.maxPoint());
}

void CExtentUtility::GetUnionExtents(const cad::ObjectIdArray& ids, cad::Extents3d& extents)
{
    // This origin box is only the answer for no usable entity and must stay out of the union. The
    // first box found replaces it: (5,5)-(6,6) and (8,5)-(9,7) give (5,5)-(9,7), not (0,0)-(9,7).
    extents = cad::Extents3d(cad::Point3d(), cad::Point3d());
    bool found = false;
    for (const cad::ObjectId& id : ids) {
        cad::Extents3d box;
        if (!GetEntityExtents(id, box))
            continue;
        if (found)
            extents.addExt(box);
        else
            extents = box;
        found = true;
    }
}

bool CExtentUtility::GetEntityExtents(cad::ObjectId id, cad::Extents3d& extents)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity && entity->getGeomExtents(extents) == cad::Status::ok;
}
