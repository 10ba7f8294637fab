/*
 * A draggable bar that reports how far it moved and leaves resizing the neighbours to its owner. A
 * press captures the mouse and starts a tracking line at the bar's centre, moves shift that line
 * within the track range, and the release moves the bar and notifies the owner. The static
 * neighbour helpers are there for the owner to apply the reported delta.
 */
#include "plan/shell/CSplitterControl.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/ControlStyle.h"
#include "host/ui/Dialog.h"
#include "host/ui/HitTest.h"
#include "host/ui/MouseCapture.h"
#include "host/ui/SystemColors.h"

#include <algorithm>
#include <utility>

namespace {

// A neighbour that no dialog holds is left as it is.
template <class Change>
void ChangeNeighbourRect(cad::Control* pWnd, Change change)
{
    if (!pWnd || !pWnd->dialog())
        return;
    cad::UiRect r = pWnd->rect();
    change(r);
    pWnd->setRect(r);
    pWnd->invalidate();
}

} // namespace

CSplitterControl::CSplitterControl() = default;

bool CSplitterControl::Create(std::uint32_t style, const cad::UiRect& rect, cad::Dialog* parent, int id)
{
    if (!parent)
        return false;
    cad::UiRect bar = rect;
    // A 5 by 200 rectangle gives a vertical bar and 200 by 5 a horizontal one; a square counts as
    // horizontal.
    m_nOrientation = rect.width() < rect.height() ? SPLITTER_VERTICAL : SPLITTER_HORIZONTAL;
    if (IsVertical())
        bar.right = bar.left + kThickness;
    else
        bar.bottom = bar.top + kThickness;
    setText(L"");
    setStyle(L"notify", true);
    modifyStyle(0, style);
    parent->addControl(*this, id, bar);
    // The default root is read from the bar's own rectangle, so this follows addControl. A centre
    // at 102 gives the range 102 to 102, which pins the bar.
    SetTrackRangeAround(0, 0);
    return true;
}

int CSplitterControl::SetOrientation(int orientation)
{
    // Returns the former orientation; the rectangle is not reshaped.
    return std::exchange(m_nOrientation, orientation);
}

void CSplitterControl::SetTrackRange(int minimum, int maximum)
{
    m_nMin = minimum;
    m_nMax = maximum;
}

void CSplitterControl::SetTrackRangeAround(int subtract, int add, int root)
{
    // With the centre at 200, subtract 50 and add 80 give a range of 150 to 280.
    if (root < 0)
        root = AlongAxis(rect().center());
    SetTrackRange(root - subtract, root + add);
}

void CSplitterControl::ResizeNeighbourWidth(cad::Control* pWnd, int amount, int flag)
{
    // A positive amount widens the control whichever edge is kept: 10 to 110 with amount 20
    // becomes 10 to 130 with the left kept, or -10 to 110 with the right kept. Any other flag
    // leaves the size alone.
    ChangeNeighbourRect(pWnd, [amount, flag](cad::UiRect& r) {
        if (flag == NEIGHBOUR_KEEP_LEFT)
            r.right += amount;
        else if (flag == NEIGHBOUR_KEEP_RIGHT)
            r.left -= amount;
    });
}

void CSplitterControl::ResizeNeighbourHeight(cad::Control* pWnd, int amount, int flag)
{
    ChangeNeighbourRect(pWnd, [amount, flag](cad::UiRect& r) {
        if (flag == NEIGHBOUR_KEEP_TOP)
            r.bottom += amount;
        else if (flag == NEIGHBOUR_KEEP_BOTTOM)
            r.top -= amount;
    });
}

void CSplitterControl::MoveNeighbour(cad::Control* pWnd, int dx, int dy)
{
    ChangeNeighbourRect(pWnd, [dx, dy](cad::UiRect& r) {
        r.left -= dx;
        r.right -= dx;
        r.top += dy;
        r.bottom += dy;
    });
}

void CSplitterControl::onLButtonDown(cad::UiPoint point)
{
    cad::StaticText::onLButtonDown(point);
    m_bPressed = true;
    // With the capture, moves and the release still arrive once the pointer has left the thin bar.
    cad::MouseCapture::set(this);
    // Tracking starts at the centre and not at the pointer, so a click without a move reports a
    // delta of 0.
    m_tracking = ToScreen(rect().center());
    m_nStart = AlongAxis(m_tracking);
    DrawTrackLine(m_tracking.x, m_tracking.y);
}

void CSplitterControl::onMouseMove(cad::UiPoint point)
{
    if (m_bPressed) {
        // Drawing again at the old place removes the line before it appears at the new one.
        DrawTrackLine(m_tracking.x, m_tracking.y);
        // The point arrives in the bar's own pixels.
        cad::UiPoint p{point.x + rect().left, point.y + rect().top};
        // Both coordinates are held to the one range, but only the one along the axis decides
        // where the bar goes. With a range of 150 to 280, 300 becomes 280.
        p.x = std::min(std::max(p.x, m_nMin), m_nMax);
        p.y = std::min(std::max(p.y, m_nMin), m_nMax);
        m_tracking = ToScreen(p);
        DrawTrackLine(m_tracking.x, m_tracking.y);
    }
    cad::StaticText::onMouseMove(point);
}

void CSplitterControl::onLButtonUp(cad::UiPoint point)
{
    if (m_bPressed) {
        // Takes the line away before the bar itself moves.
        DrawTrackLine(m_tracking.x, m_tracking.y);
        m_bPressed = false;
        if (dialog()) {
            // The bar moves first, so an owner that handles the notification finds it at its new
            // place. A centre dragged from 200 to 230 reports 30; a drag left or up reports a
            // negative delta.
            MoveSplitterTo(ToClient(m_tracking));
            NotifyMoved(AlongAxis(m_tracking) - m_nStart);
        }
    }
    cad::StaticText::onLButtonUp(point);
    cad::MouseCapture::release();
}

cad::CursorShape CSplitterControl::onSetCursor(int hitTest)
{
    if (hitTest != cad::ht::client)
        return cad::StaticText::onSetCursor(hitTest);
    return IsVertical() ? cad::CursorShape::sizeWE : cad::CursorShape::sizeNS;
}

void CSplitterControl::onPaintSelf(cad::CellCanvas& canvas)
{
    const cad::UiRect r = rect();
    const cad::ColorRef light = cad::SystemColors::get(cad::SystemColor::buttonHighlight);
    const cad::ColorRef dark = cad::SystemColors::get(cad::SystemColor::buttonShadow);
    canvas.fill({r.left, r.top, r.right - 1, r.top + 1}, light);
    canvas.fill({r.left, r.top, r.left + 1, r.bottom - 1}, light);
    // The light edges stop one pixel short, so the dark ones own the top right and bottom left
    // corners.
    canvas.fill({r.right - 1, r.top, r.right, r.bottom}, dark);
    canvas.fill({r.left, r.bottom - 1, r.right, r.bottom}, dark);
    // Inside the frame: a one-pixel outline in the pen's colour round the
    // brush's.
    canvas.fill({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, cad::rgb(200, 200, 200));
    // Two pixels go on each side, so a bar 5 across keeps a core 1 pixel wide.
    canvas.fill({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, cad::rgb(200, 220, 220));
}

void CSplitterControl::DrawTrackLine(int x, int y)
{
    const cad::UiPoint at{x, y};
    // One remembered point stands for the line: the same point clears it, while a different one
    // replaces it.
    if (m_trackLine == at)
        m_trackLine.reset();
    else
        m_trackLine = at;
}

cad::UiPoint CSplitterControl::ToScreen(cad::UiPoint clientPoint) const
{
    return dialog() ? dialog()->clientToScreen(clientPoint) : clientPoint;
}

cad::UiPoint CSplitterControl::ToClient(cad::UiPoint screenPoint) const
{
    return dialog() ? dialog()->screenToClient(screenPoint) : screenPoint;
}

void CSplitterControl::MoveSplitterTo(cad::UiPoint clientPoint)
{
    cad::UiRect r = rect();
    const cad::UiPoint centre = r.center();
    // The offset across the axis is forced to 0, so the bar slides along its axis only and keeps
    // its size.
    const int dx = IsVertical() ? clientPoint.x - centre.x : 0;
    const int dy = IsVertical() ? 0 : clientPoint.y - centre.y;
    setRect({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
    invalidate();
}

void CSplitterControl::NotifyMoved(int delta)
{
    cad::Notification n;
    n.event = cad::UiEvent::moved;
    n.delta = delta;
    notify(n);
}
