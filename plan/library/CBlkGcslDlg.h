#pragma once

#include "appcommon/CGcslItem.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// "图块工程数量" (337): the engineering-quantity lines of one entity in a
// grid (name, spec, unit, quantity, remark, sub-system and material type
// chosen from lists). 添加 appends a copy of the last line (the default line
// when there is none), 删除 removes the selected line after a question; both
// and OK first read the grid back, which refuses a line without name or unit
// or with no quantity.
class CBlkGcslDlg : public cad::Dialog {
public:
    static constexpr int IDD = 337;

    explicit CBlkGcslDlg(cad::Dialog* pParent = nullptr);
    ~CBlkGcslDlg() override;

    // Before opening.
    void SetItems(const std::vector<CGcslItem>& items) { m_items = items; }
    void SetDefaultItem(const CGcslItem& item) { m_defaultItem = item; }
    // After OK: every row of the grid in grid order.
    void GetItems(std::vector<CGcslItem>& items) const { items = m_items; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

    // The grid's rows as lines, trailing blanks of names and units removed;
    // the message for the first row without name, unit or quantity (the
    // lines then stop before it), else empty.
    static std::wstring ReadRows(const cad::Grid& grid, std::vector<CGcslItem>& items);

private:
    void FillGrid();
    // Reads the grid into the lines; false after showing why it cannot.
    bool ReadGrid();
    void AddLine();
    void DeleteLine();

    cad::Grid m_grid;
    std::vector<CGcslItem> m_items;
    CGcslItem m_defaultItem;
};
