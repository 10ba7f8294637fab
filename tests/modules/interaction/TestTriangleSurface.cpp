/*
 * Draws a triangle as three separately marked edges and turns a marker back into the edge it came
 * from. Drawing tags each edge with its own marker, the path query stores that marker unchanged as
 * the subentity index, and subSubentPtr decodes the index through the same helper, so all three
 * must keep one numbering.
 */
#include "TestTriangleSurface.h"

#include "host/database/entities/Line.h"
#include "host/geometry/Extents3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"
#include "host/gi/GiSubEntityTraits.h"

CAD_RX_DEFINE_MEMBERS(TestTriangleSurface)

namespace {

// Maps 70001, 70002 and 70003 to 0, 1 and 2, and other markers to -1, so callers must test the
// sign before indexing corners_.
int EdgeOf(cad::GsMarker marker)
{
    const cad::GsMarker edge = marker - TestTriangleSurface::kFirstEdgeMarker;
    return edge >= 0 && edge < 3 ? static_cast<int>(edge) : -1;
}

} // namespace

void TestTriangleSurface::rxInit()
{
    cad::rxInitClass<TestTriangleSurface>(L"TestTriangleSurface", L"Entity", 29, 6, 0, L"OSTRELTRIANGLESURFACE",
                                          L"InteractionProbe");
}

bool TestTriangleSurface::subWorldDraw(cad::GiWorldDraw* wd)
{
    for (int i = 0; i < 3; ++i) {
        // The modulo closes the triangle: edge 2 runs from corner 2 back to corner 0.
        const cad::Point3d edge[] = {corners_[i], corners_[(i + 1) % 3]};
        wd->subEntityTraits().setSelectionMarker(kFirstEdgeMarker + i);
        wd->geometry().polyline(2, edge);
    }
    return true;
}

cad::Status TestTriangleSurface::subGetGeomExtents(cad::Extents3d& extents) const
{
    extents = cad::Extents3d();
    for (const cad::Point3d& p : corners_)
        extents.addPoint(p);
    return cad::Status::ok;
}

cad::Status TestTriangleSurface::subGetSubentPathsAtGsMarker(cad::SubentType type, cad::GsMarker marker,
                                                             const cad::Point3d&, const cad::Matrix3d&,
                                                             std::vector<cad::FullSubentPath>& paths) const
{
    if (type != cad::SubentType::edge || EdgeOf(marker) < 0)
        return cad::Status::invalidInput;
    paths.push_back({{objectId()}, {cad::SubentType::edge, marker}});
    return cad::Status::ok;
}

cad::Entity* TestTriangleSurface::subSubentPtr(const cad::FullSubentPath& path) const
{
    const int edge = EdgeOf(path.subentId.index);
    // The line is a new heap object to which the triangle keeps no pointer.
    return edge < 0 ? nullptr : new cad::Line(corners_[edge], corners_[(edge + 1) % 3]);
}
