#pragma once

#include "plan/shell/CTextStyleSection.h"
#include "plan/wiring/CLeadSymbolDisplayStyle.h"

#include "host/ui/Dialog.h"

class CIniKeyTable;

// "引线符号显示样式" (334): text style, height, width factor and the two
// display switches of every lead symbol. The first four are shared with the
// device display style in [DeviceDisplayStyleDlg]; "bShowLinkLine" is this
// dialog's own.
class CLeadSymbolDisplayStyleDlg : public cad::Dialog {
public:
    static constexpr int IDD = 334;

    explicit CLeadSymbolDisplayStyleDlg(cad::Dialog* pParent = nullptr);
    ~CLeadSymbolDisplayStyleDlg() override;

    // The values of the last OK.
    CLeadSymbolDisplayStyle GetDisplayStyle() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    CIniKeyTable Keys();

    CTextStyleSection m_text;
    int m_nShowNumberText = 0;
    int m_nShowLinkLine = 0;
};
