#pragma once

#include "main/tables/CSequencePickerDlg.h"

// "选择子系统" (252): one of the sub-system names of the statistics order, or
// any text typed.
class CSelectSubSystemDlg : public CSequencePickerDlg {
public:
    static constexpr int IDD = 252;

    explicit CSelectSubSystemDlg(cad::Dialog* pParent = nullptr);
    ~CSelectSubSystemDlg() override;

protected:
    std::vector<std::wstring> Entries() const override;
};
