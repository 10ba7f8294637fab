#pragma once

#include "host/CadApi.h"
#include "host/base/Status.h"
#include "host/ui/UiRect.h"

#include <string>

namespace cad {

class Bitmap;
class CellCanvas;
class Dialog;

// A picture of a dialog as a person would see it, the size of its window:
// the frame with the caption, the client area in the button face colour,
// every visible control by its kind (frames, texts, entries, grid cells),
// then what the dialog paints itself (onPaint: a size grip, ...). Tab pages
// are not drawn. Painting clears the dialog's update rectangle.
class CAD_API DialogRenderer {
public:
    static Bitmap render(Dialog& dialog);
    static Status renderPng(Dialog& dialog, const std::wstring& path);
    // What a window painted into a canvas (a toolbar), on the button face.
    static Status renderCanvasPng(const CellCanvas& canvas, UiSize size, const std::wstring& path);
};

} // namespace cad
