/*
 * Runs a drag of tree items from press to drop and copies items or branches on request.
 * onLButtonDown notes the time, onBeginDrag uses it to reject slips and then captures the mouse,
 * onMouseMove tracks the target, and onLButtonUp ends the drag and notifies the dialog.
 */
#include "plan/shell/CXTreeCtrl.h"

#include "host/ui/DragImage.h"
#include "host/ui/MouseCapture.h"
#include "host/ui/Timers.h"

#include <vector>

CXTreeCtrl::CXTreeCtrl() = default;

CXTreeCtrl::~CXTreeCtrl()
{
    cad::Timers::instance().killAll(this);
    if (cad::MouseCapture::control() == this)
        cad::MouseCapture::release();
}

void CXTreeCtrl::GetDragItems(cad::TreeItem& dragged, cad::TreeItem& dropTarget) const
{
    dragged = m_hDragged;
    dropTarget = m_hDropTarget;
}

cad::TreeItem CXTreeCtrl::CopyTreeItem(cad::TreeItem item, cad::TreeItem newParent, cad::TreeItem after)
{
    int image = -1, selectedImage = -1;
    // An item whose images cannot be read is not copied; CopyTreeBranch then leaves out its whole
    // subtree.
    if (!itemImage(item, image, selectedImage))
        return 0;
    const cad::TreeItem copy = insertItem(itemText(item), image, selectedImage, newParent, after);
    if (copy) {
        setItemData(copy, itemData(item));
        setCheck(copy, check(item));
    }
    return copy;
}

cad::TreeItem CXTreeCtrl::CopyTreeBranch(cad::TreeItem item, cad::TreeItem newParent, cad::TreeItem after)
{
    // Listed before copying: a branch copied into itself must not copy its
    // copies again.
    const std::vector<cad::TreeItem> sourceChildren = children(item);
    const cad::TreeItem copy = CopyTreeItem(item, newParent, after);
    if (!copy)
        return 0;
    for (cad::TreeItem child : sourceChildren)
        CopyTreeBranch(child, copy, after);
    return copy;
}

void CXTreeCtrl::onBeginDrag(cad::TreeItem item, cad::UiPoint point)
{
    // With the press at 1000, a drag begun at 1059 is ignored and one at 1060 goes ahead.
    if (cad::Timers::instance().now() - m_pressTick < kMinDragDelayMs)
        return;
    m_hDragged = item;
    // Clears the target of the previous drag, which EndDrag leaves in place.
    m_hDropTarget = 0;
    m_pDragImage = cad::DragImage::ofTreeItem(*this, item);
    if (!m_pDragImage)
        return;
    m_bDragging = true;
    m_pDragImage->beginDrag({8, 8});
    m_pDragImage->dragEnter(this, point);
    cad::MouseCapture::set(this);
    // The ticks reach the tree's own handling; none of ours.
    cad::Timers::instance().set(this, kScrollTimerId, kScrollTimerMs, [] {});
}

void CXTreeCtrl::onLButtonDown(cad::UiPoint point)
{
    m_pressTick = cad::Timers::instance().now();
    cad::TreeView::onLButtonDown(point);
}

void CXTreeCtrl::onMouseMove(cad::UiPoint point)
{
    cad::Timers::instance().kill(this, kHoverTimerId);
    cad::Timers::instance().set(this, kHoverTimerId, kHoverTimerMs, [] {});
    m_lastPoint = point;
    if (m_bDragging) {
        m_pDragImage->dragMove(point);
        // The image is hidden while the drop highlight changes, so that the two do not draw over
        // each other.
        m_pDragImage->dragShowNolock(false);
        // Over empty space the last item hit stays the target.
        if (const cad::TreeItem hit = hitTest(point)) {
            selectDropTarget(hit);
            m_hDropTarget = hit;
        }
        m_pDragImage->dragShowNolock(true);
        // Comes after the hit test so that the margin wins: at x = 19 the target is cleared even
        // over an item, at x = 20 it stays.
        if (point.x < kLeftMargin)
            m_hDropTarget = 0;
    }
    cad::TreeView::onMouseMove(point);
}

void CXTreeCtrl::onLButtonUp(cad::UiPoint point)
{
    cad::TreeView::onLButtonUp(point);
    if (!m_bDragging)
        return;
    // The drag is over before the dialog hears of it, yet both items are kept, so its handler can
    // still call GetDragItems. A cleared target differs from the dragged item and is therefore
    // notified too.
    EndDrag();
    if (m_hDropTarget != m_hDragged)
        notify(cad::UiEvent::command);
}

void CXTreeCtrl::EndDrag()
{
    m_bDragging = false;
    m_pDragImage->endDrag();
    cad::MouseCapture::release();
    m_pDragImage.reset();
    selectDropTarget(0);
    cad::Timers::instance().kill(this, kScrollTimerId);
}
