/*
 * Declares a draw target that is also its own geometry interface, so a drawable handed it as a
 * GiWorldDraw sends its geometry straight back to the same object. The usual course is to
 * construct it, have something drawn into it, and then take the pieces. Between calls it carries
 * the transform stack, the nesting depth and the traits last set; of these, the transforms and the
 * depth affect what is collected.
 */
#pragma once

#include "host/database/entities/GeomPiece.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"

#include <vector>

namespace cad {

// A world-draw consumer that keeps what a drawable draws as geometric
// pieces in world coordinates: lines, polylines, polygon and shell edges,
// arcs, circles, rays and construction lines (texts are left out). Nested
// entities give their own pieces. Used for the intersections of entities
// that do not describe their pieces themselves.
class PieceCollector : public GiWorldDraw, public GiGeometry {
public:
    // The database is only passed on to drawables that ask for it through database(), and may be
    // null.
    explicit PieceCollector(Database* db = nullptr) : db_(db) {}

    // Moves the list out instead of copying it, so call it once, when drawing is over.
    GeomPieceArray takePieces() { return std::move(pieces_); }

    // Drawables that vary their output by regen type are told this is an ordinary display.
    RegenType regenType() const override { return RegenType::standardDisplay; }
    GiSubEntityTraits& subEntityTraits() override { return traits_; }
    // Returning the object itself is what routes a drawable's geometry calls to the overrides
    // below.
    GiGeometry& rawGeometry() override { return *this; }
    Database* database() const override { return db_; }

    using GiGeometry::circle;
    using GiGeometry::circularArc;
    using GiGeometry::polyline;
    // The using lines above keep the base's overloads of these three names visible; the overrides
    // would otherwise hide them.
    bool circle(const Point3d& center, double radius, const Vector3d& normal) override;
    bool circularArc(const Point3d& center, double radius, const Vector3d& normal, const Vector3d& startVector,
                     double sweepAngle, GiArcType arcType = GiArcType::simple) override;
    // The normal and the marker are ignored; only the vertices matter for the segments.
    bool polyline(std::uint32_t nbPoints, const Point3d* vertices, const Vector3d* normal = nullptr,
                  std::int64_t baseSubEntMarker = -1) override;
    // Zero for numSegs takes every segment from fromIndex on.
    bool pline(const Polyline& polyline, std::uint32_t fromIndex = 0, std::uint32_t numSegs = 0) override;
    bool polygon(std::uint32_t nbPoints, const Point3d* vertices) override;
    bool shell(std::uint32_t nbVertex, const Point3d* vertices, std::uint32_t faceListSize, const std::int32_t* faceList,
               const GiEdgeData* edgeData = nullptr, const GiFaceData* faceData = nullptr,
               const GiVertexData* vertexData = nullptr) override;
    bool text(const Point3d&, const Vector3d&, const Vector3d&, double, double, double, const std::wstring&) override
    {
        return false;
    }
    bool text(const Point3d&, const Vector3d&, const Vector3d&, const std::wstring&, int, bool,
              const GiTextStyle&) override
    {
        return false;
    }
    bool xline(const Point3d& p1, const Point3d& p2) override;
    bool ray(const Point3d& base, const Point3d& through) override;
    bool draw(GiDrawable* drawable) override;
    bool pushModelTransform(const Matrix3d& xform) override;
    bool popModelTransform() override;

private:
    // Traits are accepted and kept, but pieces do not depend on them.
    class Traits : public GiSubEntityTraits {
    public:
        // Indexed and true colour share one field, so whichever is set last replaces the other.
        void setColor(std::uint16_t colorIndex) override { color_ = Color::fromIndex(colorIndex); }
        std::uint16_t color() const override { return static_cast<std::uint16_t>(color_.colorIndex()); }
        void setTrueColor(const Color& color) override { color_ = color; }
        Color trueColor() const override { return color_; }
        void setLayer(ObjectId layerId) override { layer_ = layerId; }
        ObjectId layerId() const override { return layer_; }
        void setLineType(ObjectId linetypeId) override { linetype_ = linetypeId; }
        ObjectId lineTypeId() const override { return linetype_; }
        void setLineTypeScale(double scale) override { linetypeScale_ = scale; }
        double lineTypeScale() const override { return linetypeScale_; }
        void setLineWeight(LineWeight weight) override { lineWeight_ = weight; }
        LineWeight lineWeight() const override { return lineWeight_; }
        void setFillType(GiFillType fill) override { fill_ = fill; }
        GiFillType fillType() const override { return fill_; }
        // Markers are dropped, as pieces carry no selection data.
        void setSelectionMarker(std::int64_t) override {}
        void setThickness(double thickness) override { thickness_ = thickness; }
        double thickness() const override { return thickness_; }

    private:
        Color color_;
        ObjectId layer_, linetype_;
        double linetypeScale_ = 1.0, thickness_ = 0.0;
        LineWeight lineWeight_ = LineWeight::byLayer;
        GiFillType fill_ = GiFillType::fillNever;
    };

    // The one way into pieces_: anything stored without it would miss the current transform.
    void add(GeomPiece piece);
    void addSegment(const Point3d& a, const Point3d& b);

    // Not owned; it is handed back as given.
    Database* db_;
    Traits traits_;
    // Each entry combines all the transforms pushed up to it, not just its own matrix. An empty
    // stack leaves pieces as they are drawn.
    std::vector<Matrix3d> transforms_;
    GeomPieceArray pieces_;
    // Depth of the draw() calls in progress, raised and lowered around each nested drawable, so it
    // is 0 again when the outermost one returns.
    int nesting_ = 0;
};

} // namespace cad
