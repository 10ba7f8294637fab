#pragma once

#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiSubEntityTraits.h"
#include "host/graphics/GiArcPrimitive.h"
#include "host/graphics/GiShellFace.h"
#include "host/graphics/GiTextFrame.h"

#include <string>
#include <vector>

namespace cad {

class Entity;
class GiTextStyle;
class GiViewport;
class GiTextLayout;

// The common ground of every world-draw consumer (extents, explode, hit
// tests, renderers): it is the world-draw context, its geometry and its
// traits at once. It keeps the traits and the model-transform stack, draws
// nested drawables (an entity's own properties become the traits while it
// draws), turns every primitive into world coordinates and hands it to the
// consumer's on... hooks.
class CAD_API GiWorldDrawContext : public GiWorldDraw, public GiGeometry, public GiDrawableTraits {
public:
    explicit GiWorldDrawContext(RegenType regenType = RegenType::standardDisplay, Database* db = nullptr);
    ~GiWorldDrawContext() override;

    // GiCommonDraw
    RegenType regenType() const override { return regenType_; }
    bool regenAbort() const override { return aborted_; }
    GiSubEntityTraits& subEntityTraits() override { return *this; }
    GiGeometry& rawGeometry() override { return *this; }
    Database* database() const override;

    // GiSubEntityTraits
    void setColor(std::uint16_t colorIndex) override;
    std::uint16_t color() const override;
    void setTrueColor(const Color& color) override { traits_.color = color; }
    Color trueColor() const override { return traits_.color; }
    void setLayer(ObjectId layerId) override { traits_.layer = layerId; }
    ObjectId layerId() const override { return traits_.layer; }
    void setLineType(ObjectId linetypeId) override { traits_.linetype = linetypeId; }
    ObjectId lineTypeId() const override { return traits_.linetype; }
    void setLineTypeScale(double scale) override { traits_.linetypeScale = scale; }
    double lineTypeScale() const override { return traits_.linetypeScale; }
    void setLineWeight(LineWeight weight) override { traits_.lineWeight = weight; }
    LineWeight lineWeight() const override { return traits_.lineWeight; }
    void setFillType(GiFillType fill) override { traits_.fill = fill; }
    GiFillType fillType() const override { return traits_.fill; }
    void setSelectionMarker(std::int64_t marker) override { traits_.marker = marker; }
    std::int64_t selectionMarker() const { return traits_.marker; }
    void setThickness(double thickness) override { traits_.thickness = thickness; }
    double thickness() const override { return traits_.thickness; }

    // GiGeometry
    using GiGeometry::circle;
    using GiGeometry::circularArc;
    using GiGeometry::polyline;
    bool circle(const Point3d& center, double radius, const Vector3d& normal) override;
    bool circularArc(const Point3d& center, double radius, const Vector3d& normal, const Vector3d& startVector,
                     double sweepAngle, GiArcType arcType = GiArcType::simple) override;
    bool polyline(std::uint32_t nbPoints, const Point3d* vertices, const Vector3d* normal = nullptr,
                  std::int64_t baseSubEntMarker = -1) override;
    bool polygon(std::uint32_t nbPoints, const Point3d* vertices) override;
    bool shell(std::uint32_t nbVertex, const Point3d* vertices, std::uint32_t faceListSize,
               const std::int32_t* faceList, const GiEdgeData* edgeData = nullptr,
               const GiFaceData* faceData = nullptr, const GiVertexData* vertexData = nullptr) override;
    bool text(const Point3d& position, const Vector3d& normal, const Vector3d& direction, double height,
              double width, double oblique, const std::wstring& message) override;
    bool text(const Point3d& position, const Vector3d& normal, const Vector3d& direction,
              const std::wstring& message, int length, bool raw, const GiTextStyle& style) override;
    bool xline(const Point3d& p1, const Point3d& p2) override;
    bool ray(const Point3d& base, const Point3d& through) override;
    // Draws a drawable (top level or nested); entities draw with their own
    // layer, colour, linetype and lineweight as traits.
    bool draw(GiDrawable* drawable) override;
    bool pushModelTransform(const Matrix3d& xform) override;
    bool popModelTransform() override;

    // The transform from the current drawable's coordinates to the world.
    const Matrix3d& modelTransform() const { return transforms_.back(); }
    // Drawables being drawn, outermost first (null entries for non-entities).
    const std::vector<const Entity*>& entityStack() const { return entities_; }

protected:
    // Primitives in world coordinates. Each answers true to stop drawing.
    virtual bool onPolyline(const Point3d* points, std::size_t count, bool closed) = 0;
    virtual bool onArc(const GiArcPrimitive& arc) = 0;
    // A filled area: outer loops and holes, filled by the even-odd rule.
    virtual bool onFill(const std::vector<Point3dArray>& loops) = 0;
    // message and raw are as the drawable gave them (for consumers that make
    // text entities); the layout is what shows.
    virtual bool onText(const std::wstring& message, bool raw, const GiTextStyle& style, const GiTextLayout& layout,
                        const GiTextFrame& frame) = 0;
    // A face of a shell; by default filled (unless the fill trait says
    // never) and its visible edges drawn as polylines, in the face's and the
    // edges' colours.
    virtual bool onShellFace(const GiShellFace& face);
    // Infinite lines (xlines both ways, rays one way); ignored by default.
    virtual bool onInfiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays);
    // Around every drawable: false from enterDrawable skips it. entity is
    // null for drawables that are not entities.
    virtual bool enterDrawable(GiDrawable* drawable, const Entity* entity);
    virtual void leaveDrawable(GiDrawable* drawable, const Entity* entity);
    // The view drawables that ask for viewport drawing get; none by default
    // (they then draw what their world drawing gave).
    virtual GiViewport* viewport() { return nullptr; }

    void abortDrawing() { aborted_ = true; }
    void resetAbort() { aborted_ = false; }

private:
    struct Traits {
        Color color = Color::fromIndex(7);
        ObjectId layer;
        ObjectId linetype;
        double linetypeScale = 1.0;
        LineWeight lineWeight = LineWeight::byLayer;
        GiFillType fill = GiFillType::fillAlways;
        std::int64_t marker = -1;
        double thickness = 0.0;
    };

    bool emitEdges(const Point3dArray& loop, const std::vector<bool>& visible,
                   const std::vector<std::optional<Color>>& colors);
    bool emitText(const std::wstring& message, bool raw, const GiTextStyle& style, const Point3d& position,
                  const Vector3d& normal, const Vector3d& direction);
    Point3dArray toWorld(const Point3d* points, std::size_t count) const;

    RegenType regenType_;
    Database* db_;
    Traits traits_;
    std::vector<Matrix3d> transforms_;
    std::vector<const Entity*> entities_;
    bool aborted_ = false;
};

} // namespace cad
