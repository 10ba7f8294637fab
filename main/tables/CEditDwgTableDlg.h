#pragma once

#include "main/tables/CEditDwgTableData.h"

#include "appcommon/CResizableDialog.h"

#include "host/ui/ColorComboBox.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

class CIniKeyTable;

class COtherRDItem;
class CSequencePickerDlg;

// "编辑表格" (250): a drawing table edited as a spreadsheet. Grid row r is
// table row r (the header included); grid columns 0 and 1 hold each row's
// sub-system and material type (the cell data of its cells 0 and 1),
// changed only through their pickers; grid column c from 2 on is table
// column c - 2, and the item data of grid cell (r, 2) the row's item id.
// The dialog edits its own copy of the table and hands it back after OK;
// the drawing is never touched here.
//
// Row heights and column widths follow every row and column inserted or
// deleted; moving a row moves grid contents only. [EditDwgTableDlg] of the
// settings file keeps bAutoSize and bShowRegion, written on OK alone.
class CEditDwgTableDlg : public CResizableDialog {
public:
    static constexpr int IDD = 250;

    explicit CEditDwgTableDlg(cad::Dialog* pParent = nullptr);
    ~CEditDwgTableDlg() override;

    // Before the dialog opens. Auto size and the sequence switch are left
    // as they are; the style id becomes its name.
    void SetTableData(const CEditDwgTableData& data);
    // After OK; the style name looked up in the current drawing.
    void GetTableData(CEditDwgTableData& data) const;

    // The cells of a row added for an other quantity item, laid out by the
    // table's header: sequence, legend (only when cell (0, 1) reads
    // "图例"), name, model, unit, quantity (two decimals, trailing zeros
    // dropped) and remark, padded with empty cells to the table's width.
    static std::vector<CTableCell> OtherItemCells(const std::vector<std::vector<CTableCell>>& cells,
                                                  const COtherRDItem& item, const std::wstring& strCatalogName,
                                                  double dQuantity);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    void LayoutControls();
    void FillGrid();
    void FillStyleAndColor();
    CIniKeyTable Keys();

    int SelectedRow() const;
    int SelectedColumn() const;
    void Renumber();
    void InsertRow(int nRow);
    void AppendRow();
    void AddGridRow(int nRow, std::uintptr_t nItemId);
    void DeleteRow(int nRow);
    void InsertColumn(int nColumn);
    void AppendColumn();
    void AddGridColumn(int nColumn, int nPixelWidth);
    void DeleteColumn(int nColumn);
    void MoveRow(bool bUp);
    void SwapRows(int nRow, int nOther);
    void PickRowValue(CSequencePickerDlg& picker, int nColumn);
    void PickSubSystem();
    void PickMaterialType();
    void AddOtherItem();
    void OnGridRightClick(const cad::Notification& n);
    void ReadGridIntoCells();

    // The edited copy of the table.
    std::vector<std::vector<CTableCell>> m_cells;
    std::vector<double> m_rowHeights;
    std::vector<double> m_columnWidths;
    std::wstring m_strTextStyleName;
    int m_nTextColorIndex = 7;
    bool m_bTableShowsRegion = false;

    // The controls' values.
    double m_dBorderWidth = 0.0;
    double m_dBodyTextHeight = 3.5;
    double m_dTitleTextHeight = 3.5;
    int m_nKeepSequence = 0;
    int m_nAutoSize = 1;
    int m_nShowRegion = 0;
    double m_dWidthFactor = 0.7;

    cad::Grid m_grid;
    cad::ComboBox m_styleCombo;
    cad::ColorComboBox m_colorCombo;
};
