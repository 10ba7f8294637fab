#pragma once

#include "host/CadApi.h"
#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {

class Document;

// A temporary vector on the screen: not an entity, gone with the next
// redraw. Points in world coordinates.
struct ScreenVector {
    Point3d from;
    Point3d to;
    int color = 7;          // colour index
    bool highlight = false; // drawn dashed
};

// Draws a temporary vector between two points of the current user system
// over the current view of the current document; it stays until the next
// redraw, regeneration or change of the view. rt::normal, or rt::error
// without a document.
CAD_API int grDraw(const Point3d& from, const Point3d& to, int color, int highlight);
// Redraws the current document's view: the temporary vectors go.
// rt::normal, or rt::error without a document.
CAD_API int redraw();
// The temporary vectors still on the document's screen (the current
// document when null), in drawing order.
CAD_API std::vector<ScreenVector> screenVectors(Document* doc = nullptr);

// Brings the current document's screen up to date with what was drawn and
// changed (the graphics flush and display update). rt::normal, or
// rt::error without a document.
CAD_API int updateDisplay();
// How often the document's display was updated (tests).
CAD_API int displayUpdates(Document* doc = nullptr);

} // namespace cad
