#pragma once

#include "main/tables/CSequencePickerDlg.h"

// "选择材料" (251): one of the material types of the statistics order, or
// any text typed.
class CSelectMaterialTypeDlg : public CSequencePickerDlg {
public:
    static constexpr int IDD = 251;

    explicit CSelectMaterialTypeDlg(cad::Dialog* pParent = nullptr);
    ~CSelectMaterialTypeDlg() override;

protected:
    std::vector<std::wstring> Entries() const override;
};
