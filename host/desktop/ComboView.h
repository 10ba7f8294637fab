#pragma once

#include "host/desktop/ControlView.h"

#include <string>
#include <vector>

class QComboBox;

namespace cad {

// Combo boxes: choosing an entry ("select ID = ENTRY"), and typing into
// the edit part of a drop-down combo ("set ID = TEXT").
class ComboView : public ControlView {
public:
    ComboView(Control& control, QWidget* parent, Act act, Desktop& desktop);
    QWidget* widget() const override;

protected:
    void refreshState() override;
    // A combo's rectangle holds its drop-down list; the box is one line.
    QRect placeFor(const QRect& rect) const override;

private:
    QComboBox* combo_;
    std::vector<std::wstring> itemsShown_;
};

// An entry as a block line names it: its text, or "#N" when another entry
// before it has the same text.
std::wstring entryName(const std::vector<std::wstring>& entries, int index);

} // namespace cad
