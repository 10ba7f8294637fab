#pragma once

#include "host/database/Entity.h"
#include "host/database/entities/QuadCorners.h"

namespace cad {

// A 3D face: a plane or non-plane quadrilateral through four vertices, a
// triangle when the last two coincide. Each of its four edges (vertex i to
// vertex i + 1, the last one back to vertex 0) can be made invisible.
class CAD_API Face : public Entity {
    CAD_RX_DECLARE_MEMBERS(Face)
public:
    Face();
    Face(const Point3d& pt0, const Point3d& pt1, const Point3d& pt2, const Point3d& pt3, bool e0vis = true,
         bool e1vis = true, bool e2vis = true, bool e3vis = true);
    Face(const Point3d& pt0, const Point3d& pt1, const Point3d& pt2, bool e0vis = true, bool e1vis = true,
         bool e2vis = true);

    // Index 0 to 3; invalidIndex otherwise.
    Status getVertexAt(std::uint16_t index, Point3d& point) const;
    Status setVertexAt(std::uint16_t index, const Point3d& point);
    Status isEdgeVisibleAt(std::uint16_t index, bool& visible) const;
    Status makeEdgeVisibleAt(std::uint16_t index);
    Status makeEdgeInvisibleAt(std::uint16_t index);
    bool isTriangle() const;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    // The visible edges: other entities meet the face there.
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    void subList() const override;

private:
    Status setEdgeVisibility(std::uint16_t index, bool visible);
    // Visits each drawing-file field once, in file order (DxfField); the
    // edge bits are filed as a 16-bit flags group.
    template <class Self, class EdgeBits, class Visit>
    static void forEachDxfField(Self& self, EdgeBits& invisibleEdges, const Visit& visit);

    QuadCorners vertices_;
    std::uint8_t invisibleEdges_ = 0; // bit i: edge i hidden
};

} // namespace cad
