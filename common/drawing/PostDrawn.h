#pragma once

#include "common/drawing/CDatabasePen.h"

#include "host/base/ObjectId.h"

// What a helper that answers the id of what it made does with its form that
// draws with a pen: the drawing goes into a database pen of the working
// drawing and is posted at once. The answer is the id of the entity drawn
// last, which the drawing returns; null when it returned none or the drawing
// refused the entity.
template <class Draw>
cad::ObjectId PostDrawn(Draw draw)
{
    CDatabasePen pen;
    const bool bDrawn = draw(static_cast<CDrawingPen&>(pen)) != nullptr;
    const cad::ObjectIdArray ids = pen.Post();
    return bDrawn && !ids.empty() ? ids.back() : cad::ObjectId();
}
