#pragma once

#include "host/base/ObjectId.h"
#include "host/base/Status.h"
#include "host/geometry/Extents3d.h"
#include "host/gi/RegenType.h"
#include "host/graphics/RenderOptions.h"

#include <functional>
#include <string>

struct _cairo;

namespace cad {

class Bitmap;
class Database;
class RenderSurface;
class ViewTransform;
class Viewport;

// Renders a drawing to PNG, SVG or PDF: model space (fitted to its extents
// or a window of it), a layout (its paper with the paper-space entities and
// what its viewports show of model space, clipped to their rectangles, with
// the layers frozen in each viewport left out) or any block. The picture is
// written to a file (through a temporary file; error, when given, says why
// a file could not be written) or returned as a bitmap.
class CAD_API DrawingRenderer {
public:
    explicit DrawingRenderer(Database* db);

    Status renderModelSpace(const RenderOptions& options, const std::wstring& path, std::wstring* error = nullptr) const;
    Status renderModelSpace(const RenderOptions& options, Bitmap& image) const;
    // A layout by its layout object id; the paper is the layout's unless the
    // options give one.
    Status renderLayout(ObjectId layoutId, const RenderOptions& options, const std::wstring& path,
                        std::wstring* error = nullptr) const;
    Status renderLayout(ObjectId layoutId, const RenderOptions& options, Bitmap& image) const;
    // The entities of a block table record, fitted.
    Status renderBlock(ObjectId blockId, const RenderOptions& options, Bitmap& image) const;

    // The extents of what a block's entities draw; empty when nothing.
    static Extents3d blockExtents(ObjectId blockId, RegenType regenType = RegenType::standardDisplay);
    // The extents of what a block's entities on one layer draw (the layer by
    // name, as the layer table matches it); empty when the layer is missing
    // or nothing on it draws.
    static Extents3d layerExtents(ObjectId blockId, const std::wstring& layerName);
    // The view that shows the options' window (or the given extents with the
    // margin) on the options' device, with their scale and rotation.
    static ViewTransform viewFor(const RenderOptions& options, const Extents3d& extents);
    // The part of the world that viewFor shows: the options' window, or the
    // extents with the margin.
    static Extents2d planWindow(const RenderOptions& options, const Extents3d& extents);
    // The view from the options' direction that shows the world box with
    // the margin, for a shaded picture.
    static ViewTransform shadedViewFor(const RenderOptions& options, const Extents3d& extents);
    // Draws a block's entities through a view onto a cairo context (the
    // plot engine's pages, graphics devices).
    static void drawBlock(_cairo* cr, ObjectId blockId, const ViewTransform& view, const RenderOptions& options,
                          Database* db);

private:
    using Painter = std::function<void(RenderSurface&)>;
    // The box a shaded view fits: its centre (world) and its size seen from
    // the options' direction, margin included.
    struct SeenBox {
        Point3d target;
        double width = 1.0;
        double height = 1.0;
    };
    static SeenBox seenBox(const RenderOptions& options, const Extents3d& extents);

    Status renderBlockTo(ObjectId blockId, const RenderOptions& options, Bitmap* image, std::string* bytes) const;
    Status renderShadedBlockTo(ObjectId blockId, const RenderOptions& options, Bitmap* image,
                               std::string* bytes) const;
    Status renderLayoutTo(ObjectId layoutId, const RenderOptions& options, Bitmap* image, std::string* bytes) const;
    Status paint(const RenderOptions& options, const Painter& painter, Bitmap* image, std::string* bytes) const;
    // Model space as a paper-space viewport shows it, clipped to its rectangle.
    static void drawViewport(_cairo* cr, const Viewport& viewport, const ViewTransform& paperView,
                             const RenderOptions& options, Database* db);

    Database* db_;
};

} // namespace cad
