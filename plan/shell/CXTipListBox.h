#pragma once

#include "host/ui/ListBox.h"
#include "host/ui/TrackingTip.h"

// A list box that shows the whole text of a clipped entry in a tip laid
// over the entry. Bound to a list box of a dialog, or to the drop-down list
// of a CXTipComboBox.
class CXTipListBox : public cad::ListBox {
public:
    // The entries' height in the list.
    static constexpr int kItemHeight = 16;
    static constexpr int kTipTimerId = 1;
    static constexpr int kTipTimerMs = 80;

    CXTipListBox();
    ~CXTipListBox() override;

    // The entry's rectangle in the list's own pixels.
    cad::UiRect ItemRect(int index) const;
    const cad::TrackingTip& Tip() const { return m_tip; }

    void onMouseMove(cad::UiPoint point) override;

private:
    cad::TrackingTip m_tip;
};
