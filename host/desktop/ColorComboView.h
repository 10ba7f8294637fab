#pragma once

#include "host/desktop/ControlView.h"

#include <vector>

class QComboBox;

namespace cad {

// Colour combos: ByLayer and ByBlock where offered, the seven standard
// colours and the recent ones, each with its swatch ("select ID = 3").
class ColorComboView : public ControlView {
public:
    ColorComboView(Control& control, QWidget* parent, Act act);
    QWidget* widget() const override;

protected:
    void refreshState() override;
    QRect placeFor(const QRect& rect) const override;

private:
    QComboBox* combo_;
    std::vector<int> shown_; // colour index per entry
};

} // namespace cad
