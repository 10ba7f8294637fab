/*
 * Turns curves into region entities and takes regions apart into polylines. On the way in, the
 * host makes the regions, which are then posted to model space or handed to the caller. On the way
 * out, a region is exploded, its pieces become polylines, and these are joined and then closed.
 * The pieces in between are in no database, so the code that does not pass them on has to delete
 * them.
 */
#include "common/drawing/CRegionUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/Curve.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Region.h"

namespace {

// Shared by the join and the closing test, so both judge by the same distance whether ends meet.
constexpr double kJoinTol = 1e-4;

void DeleteAll(const cad::EntityArray& entities)
{
    for (cad::Entity* entity : entities)
        delete entity;
}

// Regions from curves; empty (nothing left over) when the host makes none.
cad::EntityArray RegionsFrom(const cad::EntityArray& curves)
{
    cad::EntityArray regions;
    if (cad::Region::createFromCurves(curves, regions) != cad::Status::ok) {
        DeleteAll(regions);
        regions.clear();
    }
    return regions;
}

cad::ObjectId Post(cad::Entity* region, const wchar_t* layer)
{
    region->setDatabaseDefaults(cad::workingDatabase());
    return CDwgDatabaseUtil::PostToModelSpace(region, layer, nullptr);
}

// The pieces of an exploded region: the curves of its loops; a region of
// several faces gives regions, whose curves are taken instead.
cad::EntityArray LoopCurves(const cad::Region& region)
{
    cad::EntityArray pieces;
    region.explode(pieces);
    // The first piece decides for the whole list: either all are taken as curves or all as faces.
    if (pieces.empty() || !cad::Region::cast(pieces.front()))
        return pieces;
    cad::EntityArray curves;
    for (cad::Entity* face : pieces) {
        cad::EntityArray faceCurves;
        face->explode(faceCurves);
        curves.insert(curves.end(), faceCurves.begin(), faceCurves.end());
        // The face was only a step on the way; its curves are objects of their own and go to the
        // caller.
        delete face;
    }
    return curves;
}

// A polyline whose ends meet but that is open becomes closed without its
// doubled last vertex.
void CloseWhereEndsMeet(cad::Polyline* polyline)
{
    cad::Point3d start, end;
    polyline->getStartPoint(start);
    polyline->getEndPoint(end);
    // A single vertex is start and end at once and would pass the distance test, so the count is
    // checked too.
    if (polyline->isClosed() || polyline->numVerts() < 2 || !CGePointUtil::IsEqual(start, end, kJoinTol))
        return;
    // A square drawn with five vertices, the fifth on the first, keeps four, and the closed flag
    // supplies the last side.
    polyline->removeVertexAt(polyline->numVerts() - 1);
    polyline->setClosed(true);
}

} // namespace

CRegionUtil::~CRegionUtil() = default;

cad::Region* CRegionUtil::NewRegion(const cad::Curve* pCurve)
{
    if (!pCurve)
        return nullptr;
    // The array takes non-const pointers, hence the cast. The curve stays the caller's and is not
    // deleted here.
    cad::EntityArray regions = RegionsFrom({const_cast<cad::Curve*>(pCurve)});
    if (regions.empty())
        return nullptr;
    // Only the first region is handed out; the others are in no database and would leak.
    DeleteAll(cad::EntityArray(regions.begin() + 1, regions.end()));
    return cad::Region::cast(regions.front());
}

cad::ObjectIdArray CRegionUtil::Add(const cad::ObjectIdArray& curveIds, const wchar_t* szLayerName)
{
    cad::EntityArray curves;
    for (const cad::ObjectId& id : curveIds) {
        cad::Curve* curve = nullptr;
        // The curves stay open while the regions are made from them and are closed by hand at the
        // end.
        if (cad::openObject(curve, id, cad::OpenMode::forRead) == cad::Status::ok)
            curves.push_back(curve);
    }
    cad::ObjectIdArray ids;
    for (cad::Entity* region : RegionsFrom(curves))
        ids.push_back(Post(region, szLayerName));
    for (cad::Entity* curve : curves)
        curve->close();
    return ids;
}

cad::ObjectId CRegionUtil::Add(const cad::ObjectId& curveId, const wchar_t* szLayerName)
{
    cad::ObjectGuard<cad::Curve> curve(curveId, cad::OpenMode::forRead);
    cad::Region* region = NewRegion(curve.object());
    return region ? Post(region, szLayerName) : cad::ObjectId();
}

std::vector<cad::Polyline*> CRegionUtil::CreatePolylineByRegion(const cad::Region* pRegion)
{
    std::vector<cad::Polyline*> polylines;
    if (!pRegion)
        return polylines;
    for (cad::Entity* piece : LoopCurves(*pRegion)) {
        if (auto* polyline = cad::Polyline::cast(piece)) {
            polylines.push_back(polyline);
            // The polyline itself goes into the result, so it must not reach the delete below.
            continue;
        }
        if (const auto* curve = cad::Curve::cast(piece)) {
            if (cad::Polyline* converted = CPolylineUtil::CurveToPoly(curve))
                polylines.push_back(converted);
        }
        delete piece;
    }
    CPolylineUtil::JoinPolysNonInDatabase(polylines, kJoinTol);
    // Closing has to wait for the join: the four separate sides of a rectangle have ends that meet
    // only as one polyline.
    for (cad::Polyline* polyline : polylines)
        CloseWhereEndsMeet(polyline);
    return polylines;
}

std::vector<cad::Polyline*> CRegionUtil::CreatePolylineByRegion(const cad::ObjectId& regionId)
{
    cad::ObjectGuard<cad::Region> region(regionId, cad::OpenMode::forRead);
    return CreatePolylineByRegion(region.object());
}
