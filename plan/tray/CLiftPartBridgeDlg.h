#pragma once

#include "plan/tray/CLiftPartBridgeParams.h"

#include "host/ui/Dialog.h"

// "局部升降" (250): the distance, the direction and the corner kind of a
// partial lift. Nothing is remembered between runs.
class CLiftPartBridgeDlg : public cad::Dialog {
public:
    static constexpr int IDD = 250;

    explicit CLiftPartBridgeDlg(cad::Dialog* pParent = nullptr);
    ~CLiftPartBridgeDlg() override;

    // After OK: the distance in drawing units (|metres| x 1000), up or down,
    // right angle or 45 degrees.
    CLiftPartBridgeParams GetParams() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    double m_dDistance = 1.0;
    int m_nDirection = 1;  // 0 上升, 1 下降
    int m_nCornerType = 0; // 0 45度, 1 90度
};
