#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>

// How device entities show their texts (dialog 309): text style, height,
// width factor and the three display switches; kept in
// [DeviceDisplayStyleDlg].
class CDeviceDisplayStyleDlg : public cad::Dialog {
public:
    static constexpr int IDD = 309;

    explicit CDeviceDisplayStyleDlg(cad::Dialog* pParent = nullptr);
    ~CDeviceDisplayStyleDlg() override;

    void GetStyle(std::wstring& strTextStyle, double& dTextHeight, double& dWidthFactor, bool& bShowNumberText,
                  bool& bShowExtent, bool& bShowDeviceLinkCount) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    std::wstring m_strTextStyle;
    double m_dTextHeight = 3.5;
    double m_dWidthFactor = 0.7;
    int m_nShowNumberText = 0;
    int m_nShowExtent = 0;
    int m_nShowDeviceLinkCount = 0;
    cad::ComboBox m_styleCombo;
};
