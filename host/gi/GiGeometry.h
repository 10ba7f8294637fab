#pragma once

#include "host/geometry/Point3d.h"
#include "host/gi/RegenType.h"

#include <cstdint>
#include <string>

namespace cad {

class GiDrawable;
class GiEdgeData;
class GiFaceData;
class GiVertexData;
class GiTextStyle;
class Matrix3d;
class Polyline;

// The primitives drawables draw with. Every call answers true when the
// consumer wants drawing to stop (regeneration aborted).
class CAD_API GiGeometry {
public:
    virtual ~GiGeometry();

    virtual bool circle(const Point3d& center, double radius, const Vector3d& normal) = 0;
    virtual bool circle(const Point3d& p1, const Point3d& p2, const Point3d& p3);
    virtual bool circularArc(const Point3d& center, double radius, const Vector3d& normal,
                             const Vector3d& startVector, double sweepAngle,
                             GiArcType arcType = GiArcType::simple) = 0;
    virtual bool circularArc(const Point3d& start, const Point3d& point, const Point3d& end,
                             GiArcType arcType = GiArcType::simple);
    virtual bool polyline(std::uint32_t nbPoints, const Point3d* vertices, const Vector3d* normal = nullptr,
                          std::int64_t baseSubEntMarker = -1) = 0;
    bool polyline(const Point3dArray& pts) { return polyline(static_cast<std::uint32_t>(pts.size()), pts.data()); }
    // A lightweight polyline with its bulges and widths; numSegs 0 means all.
    // The default is defined with the entity (database/entities/GiGeometryPline.cpp).
    virtual bool pline(const Polyline& polyline, std::uint32_t fromIndex = 0, std::uint32_t numSegs = 0);
    virtual bool polygon(std::uint32_t nbPoints, const Point3d* vertices) = 0;
    // Faces as counts followed by vertex indices; a negative count starts a
    // hole in the face before it.
    virtual bool shell(std::uint32_t nbVertex, const Point3d* vertices, std::uint32_t faceListSize,
                       const std::int32_t* faceList, const GiEdgeData* edgeData = nullptr,
                       const GiFaceData* faceData = nullptr, const GiVertexData* vertexData = nullptr) = 0;
    virtual bool mesh(std::uint32_t rows, std::uint32_t columns, const Point3d* vertices,
                      const GiEdgeData* edgeData = nullptr, const GiFaceData* faceData = nullptr,
                      const GiVertexData* vertexData = nullptr);
    // Text in the current text style of the consumer, with explicit height,
    // width factor and obliquing.
    virtual bool text(const Point3d& position, const Vector3d& normal, const Vector3d& direction, double height,
                      double width, double oblique, const std::wstring& message) = 0;
    // Text with a text style; length -1 means the whole string; raw=true
    // draws control sequences literally.
    virtual bool text(const Point3d& position, const Vector3d& normal, const Vector3d& direction,
                      const std::wstring& message, int length, bool raw, const GiTextStyle& style) = 0;
    virtual bool xline(const Point3d& p1, const Point3d& p2) = 0;
    virtual bool ray(const Point3d& base, const Point3d& through) = 0;
    // Draws a nested drawable (an entity or a gadget) into this context.
    virtual bool draw(GiDrawable* drawable) = 0;
    virtual bool pushModelTransform(const Matrix3d& xform) = 0;
    virtual bool popModelTransform() = 0;
};

} // namespace cad
