/*
 * Keeps one CBridgeDlg in a function-local static: the first request builds it, and
 * DestroyBridgeDlg empties the slot so that a later request builds a new one.
 */
#include "plan/tray/CBridgeWindows.h"

#include "plan/tray/CBridgeDlg.h"

#include <memory>

namespace {
std::unique_ptr<CBridgeDlg>& BridgeDlgSlot()
{
    static std::unique_ptr<CBridgeDlg> slot;
    return slot;
}
} // namespace

CBridgeDlg* CBridgeWindows::GetBridgeDlg()
{
    std::unique_ptr<CBridgeDlg>& slot = BridgeDlgSlot();
    if (!slot) {
        auto pDialog = std::make_unique<CBridgeDlg>();
        // A dialog that fails here never reaches the slot.
        if (!pDialog->create())
            return nullptr;
        slot = std::move(pDialog);
    }
    return slot.get();
}

bool CBridgeWindows::HasBridgeDlg() { return BridgeDlgSlot() != nullptr; }

void CBridgeWindows::DestroyBridgeDlg()
{
    std::unique_ptr<CBridgeDlg>& slot = BridgeDlgSlot();
    if (slot && slot->isOpen())
        slot->destroy();
    slot.reset();
}
