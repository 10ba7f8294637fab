/*
 * Tracks the created, visible, side and rectangle state of panels and keeps a list of the live
 * ones. Constructor and destructor maintain that list, which find searches by title; create and
 * close report to the derived class through onCreate and onClosing.
 */
#include "host/ui/DockPanel.h"

#include "host/ui/UiText.h"

#include <algorithm>

namespace cad {

namespace {

std::vector<DockPanel*>& dockPanels()
{
    // Built on first use, so a panel constructed during static initialisation finds it ready.
    static std::vector<DockPanel*> all;
    return all;
}

} // namespace

DockPanel::DockPanel() { dockPanels().push_back(this); }

DockPanel::~DockPanel() { std::erase(dockPanels(), this); }

bool DockPanel::create(const std::wstring& title)
{
    title_ = title;
    created_ = true;
    visible_ = true;
    // The flags are already set, so the hook sees a created panel; a negative result takes them
    // back.
    if (onCreate() < 0) {
        created_ = false;
        visible_ = false;
        return false;
    }
    return true;
}

void DockPanel::dock(Side side, const UiRect& rect)
{
    side_ = side;
    // An empty rectangle changes only the side and runs no sizeChanged.
    if (rect.width() > 0 || rect.height() > 0)
        resize(rect);
}

void DockPanel::resize(const UiRect& rect)
{
    rect_ = rect;
    sizeChanged(rect, side_ == Side::floating, 0);
}

void DockPanel::close()
{
    if (!created_)
        return;
    // Cleared before the hook, so a close called from inside it returns at once.
    created_ = false;
    visible_ = false;
    // Last: a panel class may delete itself here.
    onClosing();
}

int DockPanel::onCreate() { return 0; }
bool DockPanel::canFrameworkTakeFocus() { return true; }
void DockPanel::sizeChanged(const UiRect&, bool, int) {}
void DockPanel::onClosing() {}
bool DockPanel::addCustomMenuItems(Menu&) { return false; }

std::vector<DockPanel*> DockPanel::all() { return dockPanels(); }

DockPanel* DockPanel::find(const std::wstring& title)
{
    for (DockPanel* p : dockPanels())
        if (UiText::equalsNoCase(p->title(), title))
            return p;
    return nullptr;
}

} // namespace cad
