#pragma once

#include "host/ui/StaticText.h"

#include <cstdint>
#include <optional>

namespace cad {
class Dialog;
}

// A thin bar the user drags to share space between two neighbouring
// controls. After a drag the bar sits at its new place and its owner hears
// UiEvent::moved with the delta in pixels (SPLITTER_MOVED), before the
// release returns, so that it resizes the neighbours at once. Drag
// positions are kept in screen pixels, the range in the owner's client
// pixels.
class CSplitterControl : public cad::StaticText {
public:
    static constexpr int SPLITTER_VERTICAL = 1;
    static constexpr int SPLITTER_HORIZONTAL = 2;
    static constexpr int NEIGHBOUR_KEEP_LEFT = 1;
    static constexpr int NEIGHBOUR_KEEP_RIGHT = 2;
    static constexpr int NEIGHBOUR_KEEP_TOP = 3;
    static constexpr int NEIGHBOUR_KEEP_BOTTOM = 4;
    static constexpr int SPLITTER_MOVED = 1025;
    static constexpr int kThickness = 5;

    CSplitterControl();

    // Vertical when the rectangle is narrower than tall; the bar is made
    // kThickness pixels across and cannot move until a range is set.
    bool Create(std::uint32_t style, const cad::UiRect& rect, cad::Dialog* parent, int id);

    int SetOrientation(int orientation);
    int GetOrientation() const { return m_nOrientation; }
    void SetTrackRange(int minimum, int maximum);
    // A negative root is the bar's centre along its axis.
    void SetTrackRangeAround(int subtract, int add, int root = -1);
    int TrackMinimum() const { return m_nMin; }
    int TrackMaximum() const { return m_nMax; }
    bool IsPressed() const { return m_bPressed; }
    // The tracking line shown now (screen pixels), if any.
    std::optional<cad::UiPoint> TrackLine() const { return m_trackLine; }

    static void ResizeNeighbourWidth(cad::Control* pWnd, int amount, int flag);
    static void ResizeNeighbourHeight(cad::Control* pWnd, int amount, int flag);
    // Offsets by minus dx across and plus dy down.
    static void MoveNeighbour(cad::Control* pWnd, int dx, int dy);

    void onLButtonDown(cad::UiPoint point) override;
    void onMouseMove(cad::UiPoint point) override;
    void onLButtonUp(cad::UiPoint point) override;
    cad::CursorShape onSetCursor(int hitTest) override;
    // A raised frame around a grey-green bar.
    void onPaintSelf(cad::CellCanvas& canvas) override;

protected:
    // Drawn twice at one place the line disappears (NOT-XOR).
    virtual void DrawTrackLine(int x, int y);

private:
    bool IsVertical() const { return m_nOrientation == SPLITTER_VERTICAL; }
    int AlongAxis(cad::UiPoint point) const { return IsVertical() ? point.x : point.y; }
    cad::UiPoint ToScreen(cad::UiPoint clientPoint) const;
    cad::UiPoint ToClient(cad::UiPoint screenPoint) const;
    void MoveSplitterTo(cad::UiPoint clientPoint);
    void NotifyMoved(int delta);

    bool m_bPressed = false;
    int m_nOrientation = SPLITTER_HORIZONTAL;
    cad::UiPoint m_tracking;
    int m_nMin = -1;
    int m_nMax = -1;
    int m_nStart = 0;
    std::optional<cad::UiPoint> m_trackLine;
};
