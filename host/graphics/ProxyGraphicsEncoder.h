#pragma once

#include "host/graphics/GiWorldDrawContext.h"
#include "host/graphics/ProxyGraphicsStream.h"

#include <optional>
#include <vector>

namespace cad {

class TableRecordPositions;

// The proxy graphics of an entity: what it draws for saving with a proxy
// (RegenType::saveWorldDrawForProxy), in world coordinates, as the commands
// of a ProxyGraphicsStream. Circles and circular arcs stay circles and arcs
// (an arc made elliptical by a transform becomes a polyline), polylines,
// polygons, fills, shell faces, texts (as Unicode texts, so that every
// character survives) and infinite lines keep their kind. Before each
// primitive the stream is told what changed of its colour (index or true
// colour), layer and linetype (by position in the file's tables), lineweight,
// linetype scale and fill. ByBlock properties and layer 0 inside a nested
// drawable (a block reference) resolve to those of the drawable around it,
// since the primitives no longer sit in a block.
class CAD_API ProxyGraphicsEncoder : public GiWorldDrawContext {
public:
    ProxyGraphicsEncoder(Database* db, const TableRecordPositions& layers, const TableRecordPositions& linetypes);
    ~ProxyGraphicsEncoder() override;

    // Empty when the entity draws nothing.
    ByteArray encode(const Entity* entity);

protected:
    bool onPolyline(const Point3d* points, std::size_t count, bool closed) override;
    bool onArc(const GiArcPrimitive& arc) override;
    bool onFill(const std::vector<Point3dArray>& loops) override;
    bool onText(const std::wstring& message, bool raw, const GiTextStyle& style, const GiTextLayout& layout,
                const GiTextFrame& frame) override;
    bool onShellFace(const GiShellFace& face) override;
    bool onInfiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays) override;
    bool enterDrawable(GiDrawable* drawable, const Entity* entity) override;
    void leaveDrawable(GiDrawable* drawable, const Entity* entity) override;

private:
    // The properties of what is drawn now, ByBlock and layer 0 resolved.
    struct Pen {
        Color color;
        ObjectId layer;
        ObjectId linetype;
        LineWeight lineWeight = LineWeight::byLayer;
        double linetypeScale = 1.0;
    };
    // What the stream's reader has been told so far.
    struct StreamState {
        std::optional<Color> color;
        std::optional<ObjectId> layer;
        ObjectId linetype;
        std::optional<LineWeight> lineWeight;
        double linetypeScale = 1.0;
        bool fill = false;
    };

    // The traits as they are, ByBlock and layer 0 taken from the drawable
    // around (none at the top).
    Pen resolvedPen(const Pen* outer) const;
    Pen currentPen() const;
    // Tells the stream the pen of the next primitive and whether it fills.
    void syncTraits(bool filled);
    void syncColor(const Color& color);
    void putPolyline(ProxyGraphicsStream::Command command, const Point3d* points, std::size_t count);
    // Faces as a shell: each list of loops is an outer loop and its holes.
    void putShell(const std::vector<Point3dArray>& loops, const std::vector<std::vector<bool>>* edgeVisible,
                  const std::vector<std::vector<std::optional<Color>>>* edgeColors);

    const TableRecordPositions& layers_;
    const TableRecordPositions& linetypes_;
    ObjectId byLayerLinetype_;
    ObjectId byBlockLinetype_;
    ObjectId layerZero_;
    ProxyGraphicsStream stream_;
    StreamState told_;
    std::vector<Pen> enclosing_;
};

} // namespace cad
