/*
 * Runs the modeless height dialog, whose single instance sits in a slot of PlanModelessWindows. A
 * button reads the boxes into the members and passes them to CBridgeElevationAction while the
 * document is locked. Cancel only hides the window, so the values last until DestroyWindow empties
 * the slot.
 */
#include "plan/tray/CBridgeUpDownDlg.h"

#include "plan/shell/PlanModelessWindows.h"
#include "plan/tray/CBridgeElevationAction.h"

#include "appcommon/CEntityUtility.h"

#include "host/ui/DataExchange.h"
#include "host/ui/ResourceScope.h"

#include <memory>

namespace {

constexpr int kUpDownRaiseButton = 241;
constexpr int kUpDownMoveButton = 242;
constexpr int kUpDownRaiseEdit = 243;
constexpr int kUpDownMoveEdit = 244;
constexpr int kUpDownAngleEdit = 269;
constexpr int kUpDownHeightEdit = 270;
constexpr int kUpDownAdjustButton = 271;

std::unique_ptr<cad::Dialog>& UpDownSlot() { return PlanModelessWindows::Instance().m_pBridgeUpDownDlg; }

} // namespace

CBridgeUpDownDlg::CBridgeUpDownDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kUpDownRaiseButton, [this] { OnRaise(); });
    bindClicked(kUpDownMoveButton, [this] { OnMoveTo(); });
    bindClicked(kUpDownAdjustButton, [this] { OnAdjust(); });
}

CBridgeUpDownDlg::~CBridgeUpDownDlg() = default;

CBridgeUpDownDlg* CBridgeUpDownDlg::GetWindow()
{
    std::unique_ptr<cad::Dialog>& slot = UpDownSlot();
    if (!slot) {
        cad::ResourceScope resources(cad::thisModuleResources());
        auto pDialog = std::make_unique<CBridgeUpDownDlg>();
        // The slot is filled only after create succeeds; a failed dialog is freed here and the
        // next call tries again.
        if (!pDialog->create())
            return nullptr;
        slot = std::move(pDialog);
    }
    return static_cast<CBridgeUpDownDlg*>(slot.get());
}

bool CBridgeUpDownDlg::HasWindow() { return UpDownSlot() != nullptr; }

void CBridgeUpDownDlg::DestroyWindow()
{
    std::unique_ptr<cad::Dialog>& slot = UpDownSlot();
    // The window is destroyed before the object behind it; a dialog that is not open is just
    // freed.
    if (slot && slot->isOpen())
        slot->destroy();
    slot.reset();
}

bool CBridgeUpDownDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    return true;
}

void CBridgeUpDownDlg::doDataExchange(cad::DataExchange& dx)
{
    // Metres, which the trays hold as millimetres.
    dx.number(kUpDownRaiseEdit, m_dRaiseBy, CBridgeElevationAction::kMetresToUnits);
    dx.number(kUpDownMoveEdit, m_dMoveTo, CBridgeElevationAction::kMetresToUnits);
    // The angle has no unit factor, unlike the three lengths.
    dx.number(kUpDownAngleEdit, m_dSlopeAngle);
    dx.number(kUpDownHeightEdit, m_dAdjustHeight, CBridgeElevationAction::kMetresToUnits);
}

void CBridgeUpDownDlg::onCancel() { show(false); }

bool CBridgeUpDownDlg::onKeepFocus() { return true; }

void CBridgeUpDownDlg::EnableButtons(bool bEnable)
{
    for (int id : {kUpDownRaiseButton, kUpDownMoveButton, kUpDownAdjustButton})
        enableItem(id, bEnable);
}

template <class Action> void CBridgeUpDownDlg::RunLocked(Action&& action)
{
    // The buttons go off before anything else, so that a second click cannot start another run
    // during this one; each way out has to turn them on again.
    EnableButtons(false);
    // A refused box (its message shown) moves nothing, not even by the
    // number it held before.
    if (!updateData(true)) {
        EnableButtons(true);
        return;
    }
    CEntityUtility::LockCurrentDocument();
    action();
    CEntityUtility::UnlockCurrentDocument();
    EnableButtons(true);
}

void CBridgeUpDownDlg::OnRaise()
{
    RunLocked([this] { CBridgeElevationAction::RaiseBy(m_dRaiseBy); });
}

void CBridgeUpDownDlg::OnMoveTo()
{
    RunLocked([this] { CBridgeElevationAction::MoveTo(m_dMoveTo); });
}

void CBridgeUpDownDlg::OnAdjust()
{
    EnableButtons(false);
    // The order of the two tests matters: the members hold the new numbers only after updateData
    // succeeds. Testing here, ahead of RunLocked, means that refused values never take the
    // document lock.
    const bool bUsable = updateData(true) && CBridgeElevationAction::CheckAdjustValues(m_dAdjustHeight, m_dSlopeAngle);
    EnableButtons(true);
    if (!bUsable)
        return;
    // RunLocked reads the boxes once more before the action uses the members.
    RunLocked([this] { CBridgeElevationAction::AdjustRange(m_dAdjustHeight, m_dSlopeAngle); });
}
