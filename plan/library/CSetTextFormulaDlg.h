#pragma once

#include "host/ui/Dialog.h"

#include <string>

// "设置计算公式" (257): the quantity formula of a patch-panel block and the
// block reference it belongs to (its handle, picked in the drawing). Kept
// for the patch-panel quantities; no command opens it yet.
class CSetTextFormulaDlg : public cad::Dialog {
public:
    static constexpr int IDD = 257;

    explicit CSetTextFormulaDlg(cad::Dialog* pParent = nullptr);
    ~CSetTextFormulaDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

    void SetValues(const std::wstring& strFormula, const std::wstring& strHandle);
    void GetValues(std::wstring& strFormula, std::wstring& strHandle) const;

    // Steps aside for "选择配线架:", one block reference; its handle is
    // shown when one is picked.
    void OnPick();

private:
    std::wstring m_strFormula;
    std::wstring m_strHandle;
};
