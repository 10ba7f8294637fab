/*
 * Keeps the state of a drag (text, image, position, control) without drawing anything. beginDrag
 * starts it, dragEnter and dragLeave lock it to a control and release it, and endDrag finishes.
 */
#include "host/ui/DragImage.h"

#include "host/ui/TreeView.h"

namespace cad {

std::unique_ptr<DragImage> DragImage::ofTreeItem(const TreeView& tree, std::uint32_t item)
{
    if (!tree.exists(item))
        return nullptr;
    int image = -1, selectedImage = -1;
    tree.itemImage(item, image, selectedImage);
    return std::make_unique<DragImage>(tree.itemText(item), image);
}

void DragImage::beginDrag(UiPoint hotSpot)
{
    hotSpot_ = hotSpot;
    dragging_ = true;
}

void DragImage::dragEnter(const Control* lockedTo, UiPoint point)
{
    lockedTo_ = lockedTo;
    position_ = point;
    visible_ = true;
}

void DragImage::dragLeave()
{
    visible_ = false;
    lockedTo_ = nullptr;
}

void DragImage::endDrag()
{
    // Hides and unlocks as well, so no dragLeave is needed first.
    dragLeave();
    dragging_ = false;
}

} // namespace cad
