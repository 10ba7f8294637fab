#pragma once

#include "host/base/RxClass.h"
#include "host/database/Entity.h"

// A stand-in for the system's surface entities (DXF name
// OSTRELTRIANGLESURFACE): a triangle whose edges carry selection markers
// wider than 16 bits and come back as lines when asked for by marker.
class TestTriangleSurface : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(TestTriangleSurface)
public:
    static constexpr cad::GsMarker kFirstEdgeMarker = 70001;

    TestTriangleSurface() = default;
    TestTriangleSurface(const cad::Point3d& a, const cad::Point3d& b, const cad::Point3d& c) : corners_{a, b, c} {}

    static void rxInit();

protected:
    bool subWorldDraw(cad::GiWorldDraw* wd) override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    cad::Status subGetSubentPathsAtGsMarker(cad::SubentType type, cad::GsMarker marker, const cad::Point3d& pickPoint,
                                            const cad::Matrix3d& viewXform,
                                            std::vector<cad::FullSubentPath>& paths) const override;
    cad::Entity* subSubentPtr(const cad::FullSubentPath& path) const override;

private:
    cad::Point3d corners_[3];
};
