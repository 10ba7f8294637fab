#pragma once

#include "host/ui/Dialog.h"

// "修改设备图块大小" (287): rescale the symbols of library devices by a
// factor (mode 0) or to a larger side of 1 (mode 1). The last confirmed
// values are offered again ([ModifyBlockSizeDlg] of OstrelWeakCurrent.ini).
class CModifyBlockSizeDlg : public cad::Dialog {
public:
    static constexpr int IDD = 287;

    explicit CModifyBlockSizeDlg(cad::Dialog* pParent = nullptr);
    ~CModifyBlockSizeDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

    // After OK: the mode and the factor as entered (the settings keep the
    // factor with two decimals).
    void GetResizeParameters(int& nMode, double& dScale) const;

private:
    int m_nMode = 0;
    double m_dScale = 1.0;
};
