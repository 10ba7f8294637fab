#pragma once

#include "host/database/Entity.h"

#include <cstdint>

namespace cad {

// A vertex of a 2D polyline, owned by it: position in the polyline's plane
// coordinates (z is the elevation), the bulge and widths of the segment it
// starts, an optional curve-fit tangent direction, and its kind.
class CAD_API Vertex2d : public Entity {
    CAD_RX_DECLARE_MEMBERS(Vertex2d)
public:
    enum class Type { simpleVertex, curveFitVertex, splineFitVertex, splineCtlVertex };

    Vertex2d() = default;
    explicit Vertex2d(const Point3d& position, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0,
                      double tangent = 0.0);

    Point3d position() const { return position_; }
    Status setPosition(const Point3d& position);
    double bulge() const { return bulge_; }
    Status setBulge(double bulge);
    double startWidth() const { return startWidth_; }
    Status setStartWidth(double width);
    double endWidth() const { return endWidth_; }
    Status setEndWidth(double width);
    double tangent() const { return tangent_; }
    Status setTangent(double angle);
    bool isTangentUsed() const { return tangentUsed_; }
    Status useTangent();
    Status ignoreTangent();
    Type vertexType() const { return type_; }
    Status setVertexType(Type type);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    // A vertex is drawn, moved and measured by its polyline.
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;

private:
    // The vertex flags of drawing files (group 70) for the vertex's state,
    // and the state they give.
    std::int32_t dxfFlags() const;
    void setDxfFlags(std::int32_t flags);
    // Visits each drawing-file field once, in file order (DxfField).
    template <class Self, class Visit> static void forEachDxfField(Self& self, const Visit& visit);

    Point3d position_;
    double bulge_ = 0.0;
    double startWidth_ = 0.0;
    double endWidth_ = 0.0;
    double tangent_ = 0.0;
    bool tangentUsed_ = false;
    Type type_ = Type::simpleVertex;
};

} // namespace cad
