#pragma once

#include "host/database/Entity.h"

#include <cstdint>

namespace cad {

// A vertex of a 3D polyline, owned by it: a world position and its kind
// (a plain vertex, a spline frame vertex, or one that spline fitting added).
class CAD_API Vertex3d : public Entity {
    CAD_RX_DECLARE_MEMBERS(Vertex3d)
public:
    enum class Type { simpleVertex, controlVertex, fitVertex };

    Vertex3d() = default;
    explicit Vertex3d(const Point3d& position) : position_(position) {}

    Point3d position() const { return position_; }
    Status setPosition(const Point3d& position);
    Type vertexType() const { return type_; }
    Status setVertexType(Type type);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    // A vertex is drawn and measured by its polyline.
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;

private:
    // The vertex flags of drawing files (group 70) for the vertex's state,
    // and the state they give.
    std::int32_t dxfFlags() const;
    void setDxfFlags(std::int32_t flags);
    // Visits each drawing-file field once, in file order (DxfField).
    template <class Self, class Visit> static void forEachDxfField(Self& self, const Visit& visit);

    Point3d position_;
    Type type_ = Type::simpleVertex;
};

} // namespace cad
