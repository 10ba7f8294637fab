/*
 * Holds the number typed by the user, which the caller reads with GetNumberText after doModal has
 * returned kOk; by then onOK has removed trailing blanks.
 */
#pragma once

#include "host/ui/Dialog.h"

#include <string>

// The device number to search for (dialog 283).
class CSearchDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 283;

    explicit CSearchDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CSearchDeviceDlg() override;

    const std::wstring& GetNumberText() const { return m_strNumber; }
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    std::wstring m_strNumber;
};
