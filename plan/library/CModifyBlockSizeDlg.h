#pragma once

#include "plan/library/CDeviceSymbolScaler.h"

#include "host/ui/Dialog.h"

class CIniKeyTable;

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

    struct ResizeParameters {
        CDeviceSymbolScaler::Mode mode = CDeviceSymbolScaler::byFactor;
        double scale = 1.0;
    };
    // After OK: the mode and the factor as entered (the settings keep the
    // factor with two decimals).
    ResizeParameters GetResizeParameters() const;

private:
    // The settings' keys of the two fields.
    CIniKeyTable SettingKeys();

    // A CDeviceSymbolScaler::Mode, as the radio buttons and the settings
    // number it.
    int m_nMode = CDeviceSymbolScaler::byFactor;
    double m_dScale = 1.0;
};
