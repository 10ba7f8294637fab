/*
 * Runs the dockable side panel around the system relation sheet. Creating the window builds the
 * sheet and hands it over as content, resizing keeps it inside a margin, and closing removes the
 * panel object itself. The static calls find the panel through the module's slot and do nothing
 * without one, so commands and reactors need not know whether it exists.
 */
#include "plan/wiring/CLeftDockControlBar.h"

#include "plan/shell/PlanModelessWindows.h"
#include "plan/wiring/CLeftBarSheet.h"

#include "host/ui/Dialog.h"
#include "host/ui/Menu.h"
#include "host/ui/ResourceScope.h"

namespace {

constexpr int kLeftBarContentMargin = 4;
constexpr cad::UiRect kLeftBarSheetRect{0, 0, 400, 600};

// Null in two cases: no panel in the slot, or a panel whose sheet could not be made. Callers have
// to test for it.
CLeftBarSheet* ShownSystemRelationSheet()
{
    const CLeftDockControlBar* bar = CLeftDockControlBar::Shown();
    return bar ? bar->Sheet() : nullptr;
}

} // namespace

CLeftDockControlBar* CLeftDockControlBar::Shown()
{
    // Only CUserInterfaceUtil::ShowLeftDockControlBar fills the slot, and
    // always with this panel.
    return static_cast<CLeftDockControlBar*>(PlanModelessWindows::Instance().m_pLeftDockBar.get());
}

CLeftDockControlBar::CLeftDockControlBar() = default;

CLeftDockControlBar::~CLeftDockControlBar()
{
    // The sheet's window is destroyed while its object still exists; the unique_ptr frees the
    // object afterwards.
    if (m_pSheet)
        m_pSheet->destroy();
}

bool CLeftDockControlBar::create(const std::wstring& title)
{
    if (!cad::DockPanel::create(title))
        return false;
    setToolId(kToolId);
    return true;
}

int CLeftDockControlBar::onCreate()
{
    if (cad::DockPanel::onCreate() < 0)
        return -1;
    // Must be in force before the sheet is created, so that its dialog template is looked up in
    // this module.
    cad::ResourceScope resources(cad::thisModuleResources());
    auto sheet = std::make_unique<CLeftBarSheet>();
    // Returning 0 lets the panel open without content. m_pSheet stays null, which is why the other
    // methods test it.
    if (!sheet->create())
        return 0;
    sheet->show(true);
    sheet->setWindowPos(kLeftBarSheetRect);
    m_pSheet = std::move(sheet);
    // The panel base receives a plain pointer; m_pSheet stays the owner.
    setContent(m_pSheet.get());
    return 0;
}

bool CLeftDockControlBar::canFrameworkTakeFocus()
{
    return false;
}

void CLeftDockControlBar::sizeChanged(const cad::UiRect& rect, bool, int)
{
    // Insets the content on all four sides: a panel area of 0, 0, 300, 500 places it at 4, 4, 296,
    // 496.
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
    // The comparison keeps a panel that is not in the slot from removing the one that is. The
    // reset deletes this object, so no member may be touched after it.
    if (slot.get() == this)
        slot.reset();
}

void CLeftDockControlBar::RefreshShownSystemRelation()
{
    if (CLeftBarSheet* sheet = ShownSystemRelationSheet())
        sheet->UpdateSystemRelationPage();
}

void CLeftDockControlBar::MarkShownSystemRelationStale()
{
    if (CLeftBarSheet* sheet = ShownSystemRelationSheet())
        sheet->MarkSystemRelationPageStale();
}

void CLeftDockControlBar::UpdateStaleShownSystemRelation()
{
    if (CLeftBarSheet* sheet = ShownSystemRelationSheet())
        sheet->UpdateStaleSystemRelationPage();
}

void CLeftDockControlBar::RefreshSystemRelation()
{
    // Works on this panel's own sheet, not on the one in the slot.
    if (m_pSheet)
        m_pSheet->RefreshSystemRelationPage();
}

void CLeftDockControlBar::ClearSystemRelation()
{
    if (m_pSheet)
        m_pSheet->ClearSystemRelationPage();
}
