#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>

// "引线符号显示样式" (334): text style, height, width factor and the two
// display switches of every lead symbol. The first four are shared with the
// device display style in [DeviceDisplayStyleDlg]; "bShowLinkLine" is this
// dialog's own.
class CLeadSymbolDisplayStyleDlg : public cad::Dialog {
public:
    static constexpr int IDD = 334;

    explicit CLeadSymbolDisplayStyleDlg(cad::Dialog* pParent = nullptr);
    ~CLeadSymbolDisplayStyleDlg() override;

    void GetDisplayStyle(std::wstring& strStyle, double& dHeight, double& dWidthFactor, bool& bShowNumberText,
                         bool& bShowLinkLine) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    std::wstring m_strTextStyle;
    double m_dTextHeight = 3.5;
    double m_dWidthFactor = 0.7;
    int m_nShowNumberText = 0;
    int m_nShowLinkLine = 0;
    cad::ComboBox m_styleCombo;
};
