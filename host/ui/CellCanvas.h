#pragma once

#include "host/CadApi.h"
#include "host/ui/ColorRef.h"
#include "host/ui/UiRect.h"

#include <memory>
#include <string>
#include <vector>

namespace cad {

class Image;

// What a grid cell or a dialog's painting draws, kept as a list of simple
// operations so that the terminal and the tests can see it; the dialog
// renderer and a graphical driver paint them.
class CAD_API CellCanvas {
public:
    enum class Op { fill, text, pushButton, checkBox, sizeGrip, dottedLine, image };
    struct Item {
        Op op;
        UiRect rect;
        ColorRef color = 0;
        std::wstring text;
        int state = 0;  // checkBox: 0, 1, 2
        std::shared_ptr<const Image> picture;
        UiRect clip;  // image: the part of the rectangle that is drawn
    };

    void fill(const UiRect& rect, ColorRef color) { items_.push_back({Op::fill, rect, color, {}, 0, {}, {}}); }
    void text(const UiRect& rect, const std::wstring& text, ColorRef color) { items_.push_back({Op::text, rect, color, text, 0, {}, {}}); }
    void pushButton(const UiRect& rect) { items_.push_back({Op::pushButton, rect, 0, {}, 0, {}, {}}); }
    void checkBox(const UiRect& rect, int state) { items_.push_back({Op::checkBox, rect, 0, {}, state, {}, {}}); }
    // The scroll bars' size grip, in the rectangle's bottom-right corner.
    void sizeGrip(const UiRect& rect) { items_.push_back({Op::sizeGrip, rect, 0, {}, 0, {}, {}}); }
    // A horizontal dotted line one pixel high along the rectangle's top edge.
    void dottedLine(const UiRect& rect, ColorRef color) { items_.push_back({Op::dottedLine, rect, color, {}, 0, {}, {}}); }
    // A picture stretched to the rectangle, its transparent pixels leaving
    // what lies below (DrawIconEx, a bitmap copied into place); only what
    // lies inside the clip is drawn (a control's own window).
    void image(const UiRect& rect, std::shared_ptr<const Image> picture) { image(rect, std::move(picture), rect); }
    void image(const UiRect& rect, std::shared_ptr<const Image> picture, const UiRect& clip)
    {
        items_.push_back({Op::image, rect, 0, {}, 0, std::move(picture), clip});
    }

    const std::vector<Item>& items() const { return items_; }
    void clear() { items_.clear(); }
    // One line for people: texts, "[button]", "[x]", "[grip]" ...
    std::wstring summary() const;

private:
    std::vector<Item> items_;
};

} // namespace cad
