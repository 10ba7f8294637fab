#pragma once

#include "host/ui/Dialog.h"

#include <string>

// The name of the project's BAS communication module (dialog 2252); OK
// refuses a name that is empty once trailing blanks are cut.
class CBasCommMkConfigDlg : public cad::Dialog {
public:
    static constexpr int IDD = 2252;

    explicit CBasCommMkConfigDlg(cad::Dialog* pParent = nullptr);
    ~CBasCommMkConfigDlg() override;

    void SetName(const std::wstring& name) { m_strName = name; }
    std::wstring GetName() const { return m_strName; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    std::wstring m_strName;
};
