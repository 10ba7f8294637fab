#pragma once

#include "main/tables/CUnitTransformItem.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <vector>

// "单位转换" (256): the conversion rows of UnitTransform in a grid of old
// unit, new unit and factor. Rows are taken as they stand at OK: an empty
// row converts empty units with the factor 0, a factor that is not a number
// reads as its leading number (0 without one).
class CUnitTransformDlg : public cad::Dialog {
public:
    static constexpr int IDD = 256;

    explicit CUnitTransformDlg(cad::Dialog* pParent = nullptr);
    ~CUnitTransformDlg() override;

    // In grid order, after OK.
    void GetItems(std::vector<CUnitTransformItem>& items) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    void OnAddRow();
    void OnDeleteRow();

    cad::Grid m_grid;
    std::vector<CUnitTransformItem> m_items;
};
