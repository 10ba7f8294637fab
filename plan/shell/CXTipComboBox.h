#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/TrackingTip.h"

// A combo box that shows its whole text in a tip over the text area when
// the text is clipped.
class CXTipComboBox : public cad::ComboBox {
public:
    CXTipComboBox();
    ~CXTipComboBox() override;

    // The text area: the client rectangle less the drop-down button.
    cad::UiRect TextArea() const;
    const cad::TrackingTip& Tip() const { return m_tip; }

    void onMouseMove(cad::UiPoint point) override;

private:
    cad::TrackingTip m_tip;
};
