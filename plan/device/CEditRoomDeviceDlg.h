#pragma once

#include "host/ui/Dialog.h"

#include <string>

// "修改房间设备" (308): the number text of one device of a cabinet.
class CEditRoomDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 308;

    explicit CEditRoomDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CEditRoomDeviceDlg() override;

    void SetNumberText(const std::wstring& strText) { m_strNumber = strText; }
    // After OK: the text without trailing blanks, never empty.
    void GetNumberText(std::wstring& strText) const { strText = m_strNumber; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    std::wstring m_strNumber;
};
