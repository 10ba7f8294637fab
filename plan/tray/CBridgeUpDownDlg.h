#pragma once

#include "host/ui/Dialog.h"

// "桥架调高" (215): the modeless tray height dialog. Its buttons act outside
// any command: each locks the current document for its run and asks for
// the trays itself. Its values live only in the dialog.
class CBridgeUpDownDlg : public cad::Dialog {
public:
    static constexpr int IDD = 215;

    explicit CBridgeUpDownDlg(cad::Dialog* pParent = nullptr);
    ~CBridgeUpDownDlg() override;

    // The module's one dialog: made on first use (the module's resources
    // current) and then only shown; null when it cannot be made.
    static CBridgeUpDownDlg* GetWindow();
    static bool HasWindow();
    // With the last drawing and at unload; the next use makes a new one.
    static void DestroyWindow();

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onCancel() override;
    bool onKeepFocus() override;

    void OnRaise();
    void OnMoveTo();
    void OnAdjust();
    void EnableButtons(bool bEnable);

private:
    template <class Action> void RunLocked(Action&& action);

    double m_dRaiseBy = 0.5;
    double m_dMoveTo = 3.0;
    double m_dSlopeAngle = 45.0;
    double m_dAdjustHeight = 0.5;
};
