/*
 * Finds the entry under the mouse from its fixed height and lays a tip over it when its text is
 * too wide. The tip is hidden when the mouse leaves the client area or meets an entry that fits.
 */
#include "plan/shell/CXTipListBox.h"

#include "host/ui/DialogFont.h"
#include "host/ui/SystemColors.h"
#include "host/ui/Timers.h"

CXTipListBox::CXTipListBox()
{
    m_tip.setColors(cad::SystemColors::get(cad::SystemColor::highlightText),
                    cad::SystemColors::get(cad::SystemColor::highlight));
}

CXTipListBox::~CXTipListBox()
{
    cad::Timers::instance().killAll(this);
}

cad::UiRect CXTipListBox::ItemRect(int index) const
{
    // Inverse of the division in onMouseMove: y = 35 gives index 2, whose rectangle runs from 32
    // to 48.
    return {0, index * kItemHeight, rect().width(), (index + 1) * kItemHeight};
}

void CXTipListBox::onMouseMove(cad::UiPoint point)
{
    const cad::UiRect client{0, 0, rect().width(), rect().height()};
    if (!client.contains(point)) {
        m_tip.trackActivate(false);
    } else if (const int index = point.y / kItemHeight; index < count()) {
        const cad::UiRect item = ItemRect(index);
        const std::wstring text = itemText(index);
        // In a list 120 wide, a text of 117 still fits and one of 118 brings the tip.
        if (cad::DialogFont::textWidth(text) > item.width() - 3) {
            m_tip.updateTipText(text);
            m_tip.trackPosition(clientToScreen({item.left, item.top}));
            m_tip.trackActivate(true);
            // The ticks belong to the list box's own handling.
            cad::Timers::instance().set(this, kTipTimerId, kTipTimerMs, [] {});
        } else {
            m_tip.trackActivate(false);
        }
    }
    cad::ListBox::onMouseMove(point);
}
