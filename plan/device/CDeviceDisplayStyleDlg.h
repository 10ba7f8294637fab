#pragma once

#include "plan/device/CDeviceDisplayStyle.h"
#include "plan/shell/CTextStyleSection.h"

#include "host/ui/Dialog.h"

class CIniKeyTable;

// How device entities show their texts (dialog 309): text style, height,
// width factor and the three display switches; kept in
// [DeviceDisplayStyleDlg].
class CDeviceDisplayStyleDlg : public cad::Dialog {
public:
    static constexpr int IDD = 309;

    explicit CDeviceDisplayStyleDlg(cad::Dialog* pParent = nullptr);
    ~CDeviceDisplayStyleDlg() override;

    // The values of the last OK.
    CDeviceDisplayStyle GetStyle() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    CIniKeyTable Keys();

    CTextStyleSection m_text;
    int m_nShowNumberText = 0;
    int m_nShowExtent = 0;
    int m_nShowDeviceLinkCount = 0;
};
