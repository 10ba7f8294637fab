#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>
#include <vector>

// Dialog 298: the name and kind ("MK" or "HK") of one module of a module
// box. A name already used by another module of the box is refused.
class CMkInfoDlg : public cad::Dialog {
public:
    static constexpr int IDD = 298;

    explicit CMkInfoDlg(cad::Dialog* pParent = nullptr);
    ~CMkInfoDlg() override;

    void SetAddMode(bool bAddMode) { m_bAddMode = bAddMode; }
    void SetModuleInfo(const std::wstring& name, const std::wstring& kind);
    void SetExistingNames(const std::vector<std::wstring>& names) { m_existingNames = names; }
    void GetModuleInfo(std::wstring& name, std::wstring& kind) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    bool IsNameUsed(const std::wstring& name) const;

    std::wstring m_strName;
    std::wstring m_strKind;
    std::vector<std::wstring> m_existingNames;
    bool m_bAddMode = true;
    cad::ComboBox m_kindCombo;
};
