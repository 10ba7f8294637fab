#pragma once

#include "host/CadApi.h"
#include "host/ui/UiRect.h"

namespace cad {

class Document;

// The frame window each document's drawing shows in, inside the host's
// main window: its rectangle and whether it is maximised. A new document's
// window is maximised over the whole client area. The drawing view inside
// a frame has the screen's size (SCREENSIZE).
struct DrawingFrame {
    UiRect rect;
    bool maximised = true;
};

class CAD_API DrawingWindows {
public:
    static DrawingFrame frame(Document* doc);
    // Shows the window at its normal size, moved to the rectangle.
    static void moveFrame(Document* doc, const UiRect& rect);
    // Maximises the window, or gives it back its normal rectangle.
    static void setMaximised(Document* doc, bool maximised);
    // The client rectangle of the document's drawing view.
    static UiRect viewClientRect(Document* doc);
};

} // namespace cad
