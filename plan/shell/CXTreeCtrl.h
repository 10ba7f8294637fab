#pragma once

#include "host/ui/TreeView.h"

#include <cstdint>
#include <memory>

namespace cad {
class DragImage;
}

// A tree whose items the user drags with a drag image. On the drop the tree
// tells its dialog (a command with the tree's id) unless the item fell on
// itself; the dialog reads the two items with GetDragItems and moves or
// copies them itself, e.g. with CopyTreeBranch.
class CXTreeCtrl : public cad::TreeView {
public:
    // A drag begun sooner than this after the press is a slip of the click.
    static constexpr long long kMinDragDelayMs = 60;
    // Dropped this close to the left edge, the item goes to no item.
    static constexpr int kLeftMargin = 20;
    static constexpr int kHoverTimerId = 1;
    static constexpr int kHoverTimerMs = 800;
    static constexpr int kScrollTimerId = 2;
    static constexpr int kScrollTimerMs = 40;

    CXTreeCtrl();
    ~CXTreeCtrl() override;

    void GetDragItems(cad::TreeItem& dragged, cad::TreeItem& dropTarget) const;
    bool IsDragging() const { return m_bDragging; }
    const cad::DragImage* DragImage() const { return m_pDragImage.get(); }

    // Text, images, item data and check state of the item, under newParent
    // after `after`.
    cad::TreeItem CopyTreeItem(cad::TreeItem item, cad::TreeItem newParent, cad::TreeItem after);
    // The item with its subtree, children in their order.
    cad::TreeItem CopyTreeBranch(cad::TreeItem item, cad::TreeItem newParent, cad::TreeItem after);

    void onBeginDrag(cad::TreeItem item, cad::UiPoint point) override;
    void onLButtonDown(cad::UiPoint point) override;
    void onMouseMove(cad::UiPoint point) override;
    void onLButtonUp(cad::UiPoint point) override;

private:
    void EndDrag();

    cad::UiPoint m_lastPoint;
    long long m_pressTick = 0;
    bool m_bDragging = false;
    std::unique_ptr<cad::DragImage> m_pDragImage;
    cad::TreeItem m_hDragged = 0;
    cad::TreeItem m_hDropTarget = 0;
};
