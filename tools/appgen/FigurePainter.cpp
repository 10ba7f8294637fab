/*
 * Turns figure items into entities of a ContentDrawing, moved and scaled, and returns their ids.
 * paint handles what the kinds share, such as layer, colour and quantities, while paintItem makes
 * the entities. For symbols and figures paintItem calls paint again with a combined place and
 * scale, so figures can nest.
 */
#include "tools/appgen/FigurePainter.h"

#include "host/platform/CodePage.h"
#include "tools/appgen/ContentDrawing.h"
#include "tools/appgen/ContentSource.h"
#include "tools/appgen/SymbolLibrary.h"

#include <stdexcept>
#include <string>

namespace {

// Scales around the figure's origin first and shifts after: (10, 5) with offset (100, 0) and scale
// 2 lands at (120, 10).
cad::Point2d placed(const cad::Point2d& p, const cad::Point2d& offset, double scale)
{
    return cad::Point2d(offset.x + p.x * scale, offset.y + p.y * scale);
}

std::vector<cad::Point2d> placedAll(const std::vector<cad::Point2d>& points, const cad::Point2d& offset, double scale)
{
    std::vector<cad::Point2d> out;
    for (const auto& p : points)
        out.push_back(placed(p, offset, scale));
    return out;
}

} // namespace

std::vector<cad::ObjectId> FigurePainter::paint(ContentDrawing& drawing, const std::vector<FigureItem>& items,
                                                const cad::Point2d& offset, double scale) const
{
    std::vector<cad::ObjectId> ids;
    for (const FigureItem& item : items) {
        // An item's own layer and colour hold for that item alone, nested figures included, so the
        // drawing's current ones are kept here and put back after it.
        const cad::ObjectId layer = drawing.currentLayer();
        const int color = drawing.currentColor();
        if (!item.layer.empty())
            drawing.useLayer(item.layer, 7);
        // Colour 0 is ByBlock, a real choice; only a negative value leaves the current colour.
        if (item.color >= 0)
            drawing.useColor(item.color);
        const auto made = paintItem(drawing, item, offset, scale);
        drawing.useLayerId(layer);
        drawing.useColor(color);
        for (const cad::ObjectId& id : made) {
            // paintItem has marked a marker already. For a symbol or figure, made holds the ids of
            // all its entities, so the mark and quantities go on each of them.
            if (item.marked && item.kind != FigureItem::Kind::marker)
                drawing.mark(id, item.mark);
            if (!item.quantities.empty())
                drawing.addQuantities(id, item.quantities);
        }
        ids.insert(ids.end(), made.begin(), made.end());
    }
    return ids;
}

std::vector<cad::ObjectId> FigurePainter::paintItem(ContentDrawing& drawing, const FigureItem& item,
                                                    const cad::Point2d& offset, double scale) const
{
    const cad::Point2d at = placed(item.points.front(), offset, scale);
    switch (item.kind) {
    case FigureItem::Kind::line:
        return {drawing.line(at, placed(item.points.at(1), offset, scale))};
    case FigureItem::Kind::polyline:
        // Bulges are ratios and stay as they are under scaling; the width is a length and is
        // scaled.
        return {drawing.polyline(placedAll(item.points, offset, scale), item.bulges, item.closed, item.width * scale)};
    case FigureItem::Kind::circle:
        return {drawing.circle(at, item.radius * scale)};
    case FigureItem::Kind::arc:
        return {drawing.arc(at, item.radius * scale, item.startAngle, item.endAngle)};
    case FigureItem::Kind::fill:
        return {drawing.fill(placedAll(item.points, offset, scale), item.bulges)};
    case FigureItem::Kind::text:
        return {drawing.text(item.text, at, item.height * scale, item.align, item.rotation)};
    case FigureItem::Kind::attdef:
        return {drawing.attributeDefinition(item.tag, item.prompt, item.text, at, item.height * scale, item.align,
                                            item.invisible)};
    case FigureItem::Kind::insert:
        return {drawing.insert(item.name, at, item.scale * scale, item.rotation, item.attributes)};
    case FigureItem::Kind::marker: {
        const cad::ObjectId id = drawing.circle(at, item.radius * scale);
        drawing.mark(id, item.mark);
        return {id};
    }
    case FigureItem::Kind::symbol: {
        const SymbolLibrary::Entry* entry = symbols_.find(std::stoi(item.name));
        if (!entry)
            throw std::runtime_error("no device type " + cad::toUtf8(item.name));
        return paint(drawing, entry->items, at, item.scale * scale);
    }
    case FigureItem::Kind::figure: {
        const auto found = source_.figures().find(item.name);
        if (found == source_.figures().end())
            throw std::runtime_error("no figure " + cad::toUtf8(item.name));
        // Scales multiply: a figure at (100, 50) with scale 2, painted at offset (10, 0) and scale
        // 3, starts at (310, 150) with scale 6. A figure must not contain itself, even through
        // another, or the recursion would not end.
        return paint(drawing, found->second, at, item.scale * scale);
    }
    }
    return {};
}
