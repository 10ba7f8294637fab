#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"
#include "tools/appgen/FigureItem.h"

#include <vector>

class ContentDrawing;
class ContentSource;
class SymbolLibrary;

// Draws the items of a content source onto a drawing, moved and scaled:
// device-type symbols and named figures are drawn inline, block
// references name definitions the drawing already holds. An item's own
// layer or colour applies to it alone.
class FigurePainter {
public:
    FigurePainter(const ContentSource& source, const SymbolLibrary& symbols) : source_(source), symbols_(symbols) {}

    std::vector<cad::ObjectId> paint(ContentDrawing& drawing, const std::vector<FigureItem>& items,
                                     const cad::Point2d& offset = {}, double scale = 1.0) const;

private:
    std::vector<cad::ObjectId> paintItem(ContentDrawing& drawing, const FigureItem& item, const cad::Point2d& offset,
                                         double scale) const;

    const ContentSource& source_;
    const SymbolLibrary& symbols_;
};
