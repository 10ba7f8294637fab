#pragma once

#include "host/ui/Dialog.h"

#include <string>

// "批量替换设备" (239): the CATV device kind that devices are to be replaced
// by, answered by the name the CATV drawings give that kind.
class CBathReplaceDevicesDlg : public cad::Dialog {
public:
    static constexpr int IDD = 239;

    explicit CBathReplaceDevicesDlg(cad::Dialog* pParent = nullptr);
    ~CBathReplaceDevicesDlg() override;

    // After OK.
    const std::wstring& GetReplaceName() const { return m_replaceName; }
    // The device name of a kind as the list shows it.
    static std::wstring DeviceNameOfKind(const std::wstring& kind);

    bool onInitDialog() override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    std::wstring m_replaceName;
};
