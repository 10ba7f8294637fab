#pragma once

#include "host/CadApi.h"
#include "host/ui/UiRect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cad {

class Control;
class TreeView;

// The picture that follows the pointer while an item is dragged
// (CImageList::BeginDrag, DragEnter, DragMove, DragShowNolock, DragLeave,
// EndDrag). Points are in the client pixels of the control it is locked to.
class CAD_API DragImage {
public:
    // The item's picture (CreateDragImage): its text and image; none for an
    // item the tree does not hold.
    static std::unique_ptr<DragImage> ofTreeItem(const TreeView& tree, std::uint32_t item);

    explicit DragImage(std::wstring text, int image = -1) : text_(std::move(text)), image_(image) {}

    void beginDrag(UiPoint hotSpot);
    void dragEnter(const Control* lockedTo, UiPoint point);
    void dragMove(UiPoint point) { position_ = point; }
    void dragShowNolock(bool show) { visible_ = show; }
    void dragLeave();
    void endDrag();

    bool isDragging() const { return dragging_; }
    bool isVisible() const { return visible_; }
    const Control* lockedTo() const { return lockedTo_; }
    UiPoint position() const { return position_; }
    UiPoint hotSpot() const { return hotSpot_; }
    const std::wstring& text() const { return text_; }
    int image() const { return image_; }

private:
    std::wstring text_;
    int image_;
    UiPoint hotSpot_;
    UiPoint position_;
    const Control* lockedTo_ = nullptr;
    bool dragging_ = false;
    bool visible_ = false;
};

} // namespace cad
