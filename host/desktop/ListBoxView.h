#pragma once

#include "host/desktop/ControlView.h"

#include <string>
#include <vector>

class QListWidget;

namespace cad {

// List boxes: choosing an entry, double clicking one.
class ListBoxView : public ControlView {
public:
    ListBoxView(Control& control, QWidget* parent, Act act);
    QWidget* widget() const override;

protected:
    void refreshState() override;

private:
    QListWidget* list_;
    std::vector<std::wstring> itemsShown_;
};

} // namespace cad
