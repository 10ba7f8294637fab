#pragma once

#include <memory>

namespace cad {
class Dialog;
class DockPanel;
} // namespace cad

// The module's modeless windows, one slot each. The owner of a window
// creates it on first use, keeps it in its slot and reuses it; the slot
// owns the object (a dialog here must not delete itself). All are
// destroyed when the last drawing closes and at unload.
class PlanModelessWindows {
public:
    static PlanModelessWindows& Instance();
    ~PlanModelessWindows();

    // In the order they are destroyed.
    std::unique_ptr<cad::Dialog> m_pBridgeUpDownDlg;
    std::unique_ptr<cad::Dialog> m_pChangeViewDlg;
    std::unique_ptr<cad::Dialog> m_pBridgeDlg;
    std::unique_ptr<cad::Dialog> m_pSelectPipeDlg;
    // The system relation panel (CLeftDockControlBar, which fills it).
    std::unique_ptr<cad::DockPanel> m_pLeftDockBar;

    void DestroyAll();

private:
    PlanModelessWindows() = default;
};

// The module's modeless windows all go: when the last drawing closes and at
// unload.
void DestroyModelessWindows();
