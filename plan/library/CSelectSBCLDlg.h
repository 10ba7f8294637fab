#pragma once

#include "appcommon/projectdb/CSBCL.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// "选择设备材料" (323): picks one equipment material, narrowed by a filter
// on its name that the caller may preset.
class CSelectSBCLDlg : public cad::Dialog {
public:
    static constexpr int IDD = 323;

    explicit CSelectSBCLDlg(cad::Dialog* pParent = nullptr);
    ~CSelectSBCLDlg() override;

    // Before opening.
    void SetFilterText(const std::wstring& strFilter) { m_strFilter = strFilter; }
    // After OK: the chosen material.
    void GetSelectedSBCL(CSBCL& sbcl) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;
    void Filter();

private:
    void ShowFiltered();

    cad::Grid m_grid;
    std::wstring m_strFilter;
    std::vector<CSBCL> m_sbcls;
    std::vector<CSBCL> m_shown;
    int m_nChosen = -1;
};
