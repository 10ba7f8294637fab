#pragma once

#include "host/ui/Control.h"

#include <vector>

namespace cad {

// Tabs; each tab may carry a child dialog (a page) that is shown while its
// tab is current (see Dialog::addTab).
class CAD_API TabControl : public Control {
public:
    TabControl();

    int insertItem(int index, const std::wstring& text, Dialog* page = nullptr);
    bool deleteItem(int index);
    int itemCount() const { return static_cast<int>(tabs_.size()); }
    std::wstring itemText(int index) const;
    Dialog* page(int index) const;
    int findItem(std::wstring_view text) const;

    int curSel() const { return curSel_; }
    // Shows that tab's page and hides the others; no notification.
    int setCurSel(int index);

    // The user picks a tab: the dialog may refuse (selChanging), the current
    // page may refuse (onTabChanging); then the page changes (selChange).
    bool userSelect(int index, std::wstring& reason);

    std::wstring describe() const override;

private:
    struct Tab {
        std::wstring text;
        Dialog* page = nullptr;
    };
    std::vector<Tab> tabs_;
    int curSel_ = -1;
};

} // namespace cad
