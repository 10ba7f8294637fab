#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/TrackingTip.h"
#include "plan/shell/CXTipListBox.h"

// A combo box that shows its whole text in a tip over the text area when
// the text is clipped; its drop-down list shows the tips of a CXTipListBox.
class CXTipComboBox : public cad::ComboBox {
public:
    CXTipComboBox();
    ~CXTipComboBox() override;

    // The text area: the client rectangle less the drop-down button.
    cad::UiRect TextArea() const;
    const cad::TrackingTip& Tip() const { return m_tip; }
    const CXTipListBox& DropDownList() const { return m_listBox; }

    void onMouseMove(cad::UiPoint point) override;

private:
    CXTipListBox m_listBox;
    cad::TrackingTip m_tip;
};
