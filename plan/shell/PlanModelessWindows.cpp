/*
 * Keeps the single set of modeless window slots and empties it on request. Empty slots are
 * skipped, so DestroyAll may run more than once.
 */
#include "plan/shell/PlanModelessWindows.h"


#include "host/ui/Dialog.h"
#include "host/ui/DockPanel.h"

namespace {

void DestroyPlanModelessDialog(std::unique_ptr<cad::Dialog>& slot)
{
    if (!slot)
        return;
    // The window goes first, while its object still exists; reset() then deletes the object.
    slot->destroy();
    slot.reset();
}

} // namespace

PlanModelessWindows& PlanModelessWindows::Instance()
{
    static PlanModelessWindows windows;
    return windows;
}

PlanModelessWindows::~PlanModelessWindows() = default;

void PlanModelessWindows::DestroyAll()
{
    DestroyPlanModelessDialog(m_pBridgeUpDownDlg);
    DestroyPlanModelessDialog(m_pChangeViewDlg);
    DestroyPlanModelessDialog(m_pBridgeDlg);
    DestroyPlanModelessDialog(m_pSelectPipeDlg);
    m_pLeftDockBar.reset();
}

void DestroyModelessWindows()
{
    PlanModelessWindows::Instance().DestroyAll();
}
