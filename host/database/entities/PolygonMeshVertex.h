#pragma once

#include "host/database/Entity.h"

#include <cstdint>

namespace cad {

// A vertex of a polygon mesh, owned by its mesh: a position in world
// coordinates and its kind (a plain vertex, a control vertex of a smoothed
// mesh, or a vertex the smoothing generated).
class CAD_API PolygonMeshVertex : public Entity {
    CAD_RX_DECLARE_MEMBERS(PolygonMeshVertex)
public:
    enum class VertexType { simple = 0, control = 1, fit = 2 };

    PolygonMeshVertex() = default;
    explicit PolygonMeshVertex(const Point3d& position) : position_(position) {}

    Point3d position() const { return position_; }
    Status setPosition(const Point3d& position);
    VertexType vertexType() const { return type_; }
    Status setVertexType(VertexType type);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;

private:
    // The vertex flags of drawing files (group 70) for the vertex's state,
    // and the state they give.
    std::int32_t dxfFlags() const;
    void setDxfFlags(std::int32_t flags);
    // Visits each drawing-file field once, in file order (DxfField).
    template <class Self, class Visit> static void forEachDxfField(Self& self, const Visit& visit);

    Point3d position_;
    VertexType type_ = VertexType::simple;
};

} // namespace cad
