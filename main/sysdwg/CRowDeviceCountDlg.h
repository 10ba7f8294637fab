#pragma once

#include "host/ui/Dialog.h"

#include <string>

// "单行容纳设备配置" (272): how many devices a row of a system drawing holds
// before it wraps, 1 to 100. Nothing is kept between runs.
class CRowDeviceCountDlg : public cad::Dialog {
public:
    static constexpr int IDD = 272;

    explicit CRowDeviceCountDlg(cad::Dialog* pParent = nullptr);
    ~CRowDeviceCountDlg() override;

    // The dialog shown with the module's resources, offering the count,
    // under the caption (the resource's when empty); false on Cancel, the
    // count confirmed otherwise.
    static bool Ask(int& nCount, const std::wstring& strTitle = std::wstring());

    // A caption in place of the resource's; set before the dialog is shown.
    void SetTitle(const std::wstring& title) { m_strTitle = title; }
    void SetDeviceCount(int count) { m_nDeviceCount = count; }
    int GetDeviceCount() const { return m_nDeviceCount; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

private:
    std::wstring m_strTitle;
    int m_nDeviceCount = 15;
};
