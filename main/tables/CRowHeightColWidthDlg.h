#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <vector>

// "表格行高列宽" (249): the row heights and column widths of a table, one
// grid each, numbered from 1, with three decimals. OK takes every size back
// as its number; Cancel leaves the sizes handed in. The table editor keeps
// its button to it hidden.
class CRowHeightColWidthDlg : public cad::Dialog {
public:
    static constexpr int IDD = 249;

    explicit CRowHeightColWidthDlg(cad::Dialog* pParent = nullptr);
    ~CRowHeightColWidthDlg() override;

    // Before the dialog opens: copies of the sizes.
    void SetSizes(const std::vector<double>& rowHeights, const std::vector<double>& columnWidths);
    // After OK: the sizes as edited.
    void GetSizes(std::vector<double>& rowHeights, std::vector<double>& columnWidths) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    static void FillGrid(cad::Grid& grid, const wchar_t* szNumberHeader, const wchar_t* szSizeHeader,
                         const std::vector<double>& sizes);
    // Column 1 of row r from 1 on into size r - 1, its leading number.
    static void ReadGrid(const cad::Grid& grid, std::vector<double>& sizes);

    std::vector<double> m_rowHeights;
    std::vector<double> m_columnWidths;
    cad::Grid m_rowGrid;
    cad::Grid m_columnGrid;
};
