#pragma once

#include "host/desktop/ControlView.h"

#include <string>
#include <vector>

class QTabBar;

namespace cad {

// Tab controls: the tabs, the chosen one, choosing another ("tab ID page
// N", which the dialog and the page being left may refuse). The pages are
// the dialog panel's, shown in the tab control's area below the tabs.
class TabView : public ControlView {
public:
    TabView(Control& control, QWidget* parent, Act act);
    QWidget* widget() const override;
    // Pixels of the tabs' row, above the pages.
    int tabRowHeight() const;

protected:
    void refreshState() override;

private:
    QWidget* frame_;
    QTabBar* tabs_;
    std::vector<std::wstring> shown_;
};

} // namespace cad
