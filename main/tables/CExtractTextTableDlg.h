#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

class CMaterialItem;

// "提取文字表格" (255): the cell texts rebuilt from a table of loose texts,
// shown for correction. Columns as a quantity table with a legend column
// lays them out: sequence, legend, name, model, unit, quantity, remark.
class CExtractTextTableDlg : public cad::Dialog {
public:
    static constexpr int IDD = 255;

    explicit CExtractTextTableDlg(cad::Dialog* pParent = nullptr);
    ~CExtractTextTableDlg() override;

    // Before the dialog opens: rows of equal length, row 0 the header.
    void SetCellTexts(const std::vector<std::vector<std::wstring>>& texts) { m_texts = texts; }
    // After OK: one item per grid row from 1 on.
    const std::vector<CMaterialItem>& GetItems() const { return m_items; }

    // The item of one row of texts; missing columns read empty.
    static CMaterialItem RowItem(const std::vector<std::wstring>& row);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    std::vector<std::vector<std::wstring>> m_texts;
    cad::Grid m_grid;
    std::vector<CMaterialItem> m_items;
};
