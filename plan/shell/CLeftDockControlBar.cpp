#include "plan/shell/CLeftDockControlBar.h"

#include "plan/shell/PlanModelessWindows.h"

#include "host/ui/Dialog.h"
#include "host/ui/Menu.h"

namespace {

constexpr int kLeftBarContentMargin = 4;

} // namespace

CLeftDockControlBar::~CLeftDockControlBar() = default;

bool CLeftDockControlBar::create(const std::wstring& title)
{
    if (!cad::DockPanel::create(title))
        return false;
    setToolId(kToolId);
    return true;
}

bool CLeftDockControlBar::canFrameworkTakeFocus()
{
    return false;
}

void CLeftDockControlBar::sizeChanged(const cad::UiRect& rect, bool, int)
{
    if (cad::Dialog* content = dialog())
        content->setWindowPos({rect.left + kLeftBarContentMargin, rect.top + kLeftBarContentMargin,
                               rect.right - kLeftBarContentMargin, rect.bottom - kLeftBarContentMargin});
}

bool CLeftDockControlBar::addCustomMenuItems(cad::Menu& menu)
{
    for (int id : kMenuItemsRemoved)
        menu.removeItem(id);
    return true;
}

// The window is gone; the object goes with it, so the next showing builds a
// new panel.
void CLeftDockControlBar::onClosing()
{
    auto& slot = PlanModelessWindows::Instance().m_pLeftDockBar;
    if (slot.get() == this)
        slot.reset();
}

void CLeftDockControlBar::RefreshShownSystemRelation()
{
    if (CLeftDockControlBar* bar = PlanModelessWindows::Instance().m_pLeftDockBar.get())
        bar->RefreshSystemRelation();
}

// The panel holds no sheet yet; the system relation page fills these.
void CLeftDockControlBar::RefreshSystemRelation() {}

void CLeftDockControlBar::ClearSystemRelation() {}
