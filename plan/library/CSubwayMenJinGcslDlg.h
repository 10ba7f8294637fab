#pragma once

#include "appcommon/CGcslItem.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <vector>

// "地铁门禁工程数量" (336): the name, spec, unit, quantity and remark of each
// given line, edited in place; sub-system and material type stay as they
// were. OK takes the rows back into their lines in order and stops at the
// first row without a quantity ("请输入有效的数量."), the rows above it and
// that row's texts already taken.
class CSubwayMenJinGcslDlg : public cad::Dialog {
public:
    static constexpr int IDD = 336;

    explicit CSubwayMenJinGcslDlg(cad::Dialog* pParent = nullptr);
    ~CSubwayMenJinGcslDlg() override;

    void SetItems(const std::vector<CGcslItem>& items) { m_items = items; }
    void GetItems(std::vector<CGcslItem>& items) const { items = m_items; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    cad::Grid m_grid;
    std::vector<CGcslItem> m_items;
};
