/*
 * Edits a drawing table's cells in a grid. SetTableData has to run before the dialog opens,
 * because the grid is filled from m_cells at that point; GetTableData hands the result back after
 * OK. Row and column commands change the grid and the kept vectors (cells, row heights, column
 * widths) side by side, whereas typed text, row moves and renumbering touch only the grid until
 * onOK copies it into the cells. The grid shows two leading columns, sub-system and material type,
 * that the table itself lacks; their values live in the item data of a row's first cells.
 */
#include "main/tables/CEditDwgTableDlg.h"

#include "main/tables/CSelectMaterialTypeDlg.h"
#include "main/tables/CSelectOtherRdItemDlg.h"
#include "main/tables/CSelectSubSystemDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/COtherRDItem.h"
#include "appcommon/projectdb/COtherRDItemCatalogDbUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/Database.h"
#include "host/ui/DataExchange.h"
#include "host/ui/Menu.h"

#include <algorithm>
#include <cstdint>

namespace {

// These ids have to match the controls and menu commands of the dialog's resources.
constexpr int kEditShowRegionCheck = 284;
constexpr int kEditStyleCombo = 465;
constexpr int kEditColorCombo = 241;
constexpr int kEditBorderWidth = 263;
constexpr int kEditBodyHeight = 260;
constexpr int kEditTitleHeight = 259;
constexpr int kEditKeepSequence = 258;
constexpr int kEditAutoSize = 264;
constexpr int kEditWidthFactor = 615;
constexpr int kEditGrid = 247;
constexpr int kEditMoveUp = 197;
constexpr int kEditMoveDown = 200;
constexpr int kEditAddRow = 261;
constexpr int kEditSubSystem = 268;
constexpr int kEditMaterialType = 269;
constexpr int kEditOtherItem = 262;
constexpr int kEditRenumber = 285;
constexpr int kEditMenu = 254;
constexpr int kMenuInsertRow = 32776, kMenuAppendRow = 32777, kMenuDeleteRow = 32778;
constexpr int kMenuInsertColumn = 32779, kMenuAppendColumn = 32780, kMenuDeleteColumn = 32781;

// Grid columns before the table's own.
constexpr int kSubSystemColumn = 0, kMaterialTypeColumn = 1, kSequenceColumn = 2;
constexpr int kEditMinWidth = 1012, kEditMinHeight = 644;
constexpr int kEmptyHeaderColumnWidth = 50;
// Centred on one line (the grid kit's text format flags).
constexpr unsigned kCenteredSingleLine = 0x1 | 0x4 | 0x20;

constexpr const wchar_t* kEditSection = L"EditDwgTableDlg";

CIniFile EditSettings()
{
    return CIniFile(CAppDirectoryUtility::GetIniFilePath());
}

// Copying the cells, and not building new ones, carries the source row's other properties over;
// only the text is cleared.
std::vector<CTableCell> EmptiedCopy(const std::vector<CTableCell>& row)
{
    std::vector<CTableCell> copy = row;
    for (CTableCell& cell : copy)
        cell.SetTextString(L"");
    return copy;
}

// The vectors the editor keeps per row or column grow and shrink with the
// grid; a vector shorter than the grid (a caller's choice) is left alone
// where the position lies beyond it.
template <class T>
void InsertCopyAt(std::vector<T>& values, std::size_t nAt, std::size_t nFrom)
{
    // The copy is made before the vector shifts or reallocates, so the source is never read from a
    // moved position. Inserting at 1 from 1 turns {5, 8} into {5, 8, 8}.
    if (nFrom < values.size() && nAt <= values.size())
        values.insert(values.begin() + static_cast<std::ptrdiff_t>(nAt), T(values[nFrom]));
}

template <class T>
void AppendCopyOfLast(std::vector<T>& values)
{
    // An empty vector stays empty, so sizes the caller never gave are not made up here.
    if (!values.empty())
        values.push_back(T(values.back()));
}

template <class T>
void EraseAt(std::vector<T>& values, std::size_t nAt)
{
    if (nAt < values.size())
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(nAt));
}

} // namespace

CEditDwgTableDlg::CEditDwgTableDlg(cad::Dialog* pParent) : CResizableDialog(IDD, pParent)
{
    bindClicked(kEditMoveUp, [this] { MoveRow(true); });
    bindClicked(kEditMoveDown, [this] { MoveRow(false); });
    bindClicked(kEditAddRow, [this] { AppendRow(); });
    bindClicked(kEditSubSystem, [this] { PickSubSystem(); });
    bindClicked(kEditMaterialType, [this] { PickMaterialType(); });
    bindClicked(kEditOtherItem, [this] { AddOtherItem(); });
    bindClicked(kEditRenumber, [this] { Renumber(); });
    bindClicked(kEditShowRegionCheck, [this] { m_nShowRegion = isChecked(kEditShowRegionCheck); });
    bindCommand(kMenuInsertRow, [this] { InsertRow(SelectedRow()); });
    bindCommand(kMenuAppendRow, [this] { AppendRow(); });
    bindCommand(kMenuDeleteRow, [this] { DeleteRow(SelectedRow()); });
    bindCommand(kMenuInsertColumn, [this] { InsertColumn(SelectedColumn()); });
    bindCommand(kMenuAppendColumn, [this] { AppendColumn(); });
    bindCommand(kMenuDeleteColumn, [this] { DeleteColumn(SelectedColumn()); });
    bind(kEditGrid, cad::UiEvent::rClick, [this](cad::Notification& n) { OnGridRightClick(n); });
}

CEditDwgTableDlg::~CEditDwgTableDlg() = default;

void CEditDwgTableDlg::SetTableData(const CEditDwgTableData& data)
{
    m_cells = data.cells;
    m_rowHeights = data.rowHeights;
    m_columnWidths = data.columnWidths;
    m_dTitleTextHeight = data.dTitleTextHeight;
    m_dBodyTextHeight = data.dBodyTextHeight;
    m_dWidthFactor = data.dWidthFactor;
    m_nTextColorIndex = data.nTextColorIndex;
    m_dBorderWidth = data.dBorderWidth;
    m_bTableShowsRegion = data.bShowRegion;
    // Only a starting value: the stored bShowRegion key, loaded in onInitDialog, may replace it.
    m_nShowRegion = data.bShowRegion ? 1 : 0;
    // Cleared first so that a style without a name can't leave the previous table's name behind.
    m_strTextStyleName.clear();
    CTextStyleUtil::GetName(data.textStyleId, m_strTextStyleName);
}

void CEditDwgTableDlg::GetTableData(CEditDwgTableData& data) const
{
    data.cells = m_cells;
    data.rowHeights = m_rowHeights;
    data.columnWidths = m_columnWidths;
    data.dTitleTextHeight = m_dTitleTextHeight;
    data.dBodyTextHeight = m_dBodyTextHeight;
    data.dWidthFactor = m_dWidthFactor;
    data.nTextColorIndex = m_nTextColorIndex;
    data.dBorderWidth = m_dBorderWidth;
    // Inside the dialog the style is known by name only, so the id is looked up again, in the
    // working database.
    data.textStyleId = CTextStyleUtil::GetAt(m_strTextStyleName, cad::workingDatabase());
    data.bShowRegion = m_nShowRegion == 1;
    data.bAutoSize = m_nAutoSize == 1;
}

// Builds the row in the table's column order: a blank sequence cell, a blank legend cell if the
// second header reads 图例, then name, spec, unit, quantity and remark. That makes seven texts with
// a legend and six without. A wider table gets empty cells at the end, a narrower one drops the
// last texts.
std::vector<CTableCell> CEditDwgTableDlg::OtherItemCells(const std::vector<std::vector<CTableCell>>& cells,
                                                         const COtherRDItem& item,
                                                         const std::wstring& strCatalogName, double dQuantity)
{
    const bool bLegend = !cells.empty() && cells.front().size() > 1 && cells.front()[1].GetTextString() == L"图例";
    std::vector<std::wstring> texts{L""};
    if (bLegend)
        texts.emplace_back();
    for (const std::wstring& text : {item.MaterialName, item.Spec, item.Unit,
                                     CConvertUtil::ToString(dQuantity, 2, true), item.Remark})
        texts.push_back(text);
    const std::size_t nWidth = cells.empty() ? texts.size() : cells.front().size();
    // At least three cells, because item data goes into the first two below and FillGrid and
    // ReadGridIntoCells handle item data only in rows with more than two.
    std::vector<CTableCell> row(std::max(nWidth, std::size_t{3}));
    for (std::size_t c = 0; c < row.size() && c < texts.size(); ++c)
        row[c].SetTextString(texts[c]);
    row[0].SetItemData(strCatalogName.c_str());
    row[1].SetItemData(L"其他材料类型");
    return row;
}

bool CEditDwgTableDlg::onInitDialog()
{
    // The base call comes first, since FillGrid and FillStyleAndColor already work on controls
    // that doDataExchange ties to the members.
    CResizableDialog::onInitDialog();
    LayoutControls();
    FillGrid();
    FillStyleAndColor();
    // Loaded after SetTableData has set the members and before updateData(false) shows them, so
    // that the check boxes display the stored settings.
    Keys().Load(EditSettings());
    updateData(false);
    return true;
}

void CEditDwgTableDlg::LayoutControls()
{
    SetMinTrackSize({kEditMinWidth, kEditMinHeight});
    for (cad::Control* pControl : controls()) {
        const int nId = pControl->id();
        if (nId == kEditGrid)
            AddControlLayout(pControl, AnchorTopLeft, AnchorBottomRight);
        else if (nId == kOk || nId == kCancel)
            AddControlLayout(pControl, AnchorBottomRight);
        else
            AddControlLayout(pControl, AnchorBottomLeft);
    }
}

// Runs in both directions: updateData(false) shows the members, updateData(true) reads the
// controls back into them.
void CEditDwgTableDlg::doDataExchange(cad::DataExchange& dx)
{
    CResizableDialog::doDataExchange(dx);
    dx.control(kEditStyleCombo, m_styleCombo);
    dx.control(kEditColorCombo, m_colorCombo);
    dx.number(kEditBorderWidth, m_dBorderWidth);
    dx.range(m_dBorderWidth, 0.0, 10000.0);
    dx.number(kEditBodyHeight, m_dBodyTextHeight);
    dx.range(m_dBodyTextHeight, 0.0001, 100000000.0);
    dx.number(kEditTitleHeight, m_dTitleTextHeight);
    dx.range(m_dTitleTextHeight, 0.0001, 100000.0);
    dx.check(kEditKeepSequence, m_nKeepSequence);
    dx.check(kEditAutoSize, m_nAutoSize);
    dx.check(kEditShowRegionCheck, m_nShowRegion);
    dx.number(kEditWidthFactor, m_dWidthFactor);
    dx.range(m_dWidthFactor, 0.1, 1.5);
    dx.control(kEditGrid, m_grid);
}

void CEditDwgTableDlg::FillGrid()
{
    if (m_cells.empty())
        return;
    const int nRows = static_cast<int>(m_cells.size());
    // The header row decides the width, and kSequenceColumn doubles as the number of leading
    // columns: a table of 6 columns makes a grid of 8. Cells beyond that in longer rows are not
    // shown.
    const int nColumns = static_cast<int>(m_cells.front().size()) + kSequenceColumn;
    m_grid.setEditable(true);
    m_grid.setRowCount(nRows);
    m_grid.setColumnCount(nColumns);
    // With no fixed rows the header is grid row 0, so a grid row and its entry in m_cells have the
    // same index.
    m_grid.setFixedRowCount(0);
    m_grid.setFixedColumnCount(kSequenceColumn);
    m_grid.setItemText(0, kSubSystemColumn, L"子系统");
    m_grid.setItemText(0, kMaterialTypeColumn, L"材料类型");
    for (int r = 0; r < nRows; ++r) {
        const std::vector<CTableCell>& row = m_cells[static_cast<std::size_t>(r)];
        // The first three cells carry the sub-system, the material type and the item id as item
        // data. The header and rows of two cells or fewer are left out, under the same condition
        // as in ReadGridIntoCells.
        if (r >= 1 && row.size() > 2) {
            m_grid.setItemText(r, kSubSystemColumn, row[0].GetItemData());
            m_grid.setItemText(r, kMaterialTypeColumn, row[1].GetItemData());
            // Going through the signed type keeps a negative id intact: -1 is widened with its
            // sign here and comes back as -1 when ReadGridIntoCells casts it back.
            m_grid.setItemData(r, kSequenceColumn,
                               static_cast<std::uintptr_t>(static_cast<std::intptr_t>(
                                   CConvertUtil::ToLong(row[2].GetItemData()))));
        }
        for (int c = 0; c < static_cast<int>(row.size()) && c + kSequenceColumn < nColumns; ++c)
            m_grid.setItemText(r, c + kSequenceColumn, row[static_cast<std::size_t>(c)].GetTextString());
    }
    m_grid.autoSize();
    // Has to follow autoSize, which would otherwise set these widths again.
    for (int c = kSequenceColumn; c < nColumns; ++c)
        if (m_grid.itemText(0, c).empty())
            m_grid.setColumnWidth(c, kEmptyHeaderColumnWidth);
    for (int r = 0; r < nRows; ++r) {
        const std::vector<CTableCell>& row = m_cells[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const CTableCell& cell = row[static_cast<std::size_t>(c)];
            // Only the origin cell holds the span, and the range's ends are inclusive: an origin
            // in row 0, table column 1, spanning one row and three columns merges grid columns 3
            // to 5.
            if (cell.GetMergeType() == CTableCell::kMergeOrigin)
                m_grid.mergeCells({r, c + kSequenceColumn, r + cell.GetRowSpan() - 1,
                                   c + kSequenceColumn + cell.GetColumnSpan() - 1});
        }
    }
}

void CEditDwgTableDlg::FillStyleAndColor()
{
    CTextStyleUtil::FillList(m_styleCombo);
    // Names are compared without regard to case. If none matches, the selection stays as FillList
    // left it, and onOK takes the style from there.
    for (int i = 0; i < m_styleCombo.count(); ++i)
        if (CStringUtil::CompareNoCase(m_styleCombo.itemText(i), m_strTextStyleName) == 0) {
            m_styleCombo.setCurSel(i);
            break;
        }
    m_colorCombo.addRecentColor(m_nTextColorIndex);
    m_colorCombo.setCurrentColor(m_nTextColorIndex);
}

// One binding of keys to members serves both Load and Save, so a key added here is read and
// written alike.
CIniKeyTable CEditDwgTableDlg::Keys()
{
    CIniKeyTable keys(kEditSection);
    keys.Integer(L"bAutoSize", m_nAutoSize).Integer(L"bShowRegion", m_nShowRegion);
    return keys;
}

// The top row of the selected range, even when several are selected. Callers check it against the
// grid's bounds before use.
int CEditDwgTableDlg::SelectedRow() const
{
    return m_grid.selectedCellRange().minRow;
}

int CEditDwgTableDlg::SelectedColumn() const
{
    return m_grid.selectedCellRange().minCol;
}

void CEditDwgTableDlg::Renumber()
{
    if (m_grid.rowCount() <= 1)
        return;
    const std::wstring strFirst = m_grid.itemText(1, kSequenceColumn);
    // Numbering runs on from the first body row: a table that starts at 5 becomes 5, 6, 7, and an
    // empty first number starts it at 1. The texts typed into the later sequence cells are
    // overwritten.
    const int nStart = strFirst.empty() ? 1 : CConvertUtil::ToLong(strFirst);
    for (int r = 1; r < m_grid.rowCount(); ++r)
        m_grid.setItemText(r, kSequenceColumn, std::to_wstring(nStart + r - 1));
    m_grid.refresh();
}

void CEditDwgTableDlg::InsertRow(int nRow)
{
    // Row 0 is the header, so nothing may be inserted before it.
    if (nRow <= 0 || nRow >= m_grid.rowCount())
        return;
    const auto nAt = static_cast<std::size_t>(nRow);
    // The new row takes over the height of the row it pushes down: heights {8, 6, 7} with nRow 1
    // become {8, 6, 6, 7}.
    InsertCopyAt(m_rowHeights, nAt, nAt);
    if (nAt < m_cells.size())
        m_cells.insert(m_cells.begin() + nRow, EmptiedCopy(m_cells[nAt]));
    AddGridRow(nRow, 1);
}

void CEditDwgTableDlg::AppendRow()
{
    // The new row is modelled on the last one, so a table without cells can't grow.
    if (m_cells.empty())
        return;
    AppendCopyOfLast(m_rowHeights);
    m_cells.push_back(EmptiedCopy(m_cells.back()));
    AddGridRow(m_grid.rowCount(), 1);
}

void CEditDwgTableDlg::AddGridRow(int nRow, std::uintptr_t nItemId)
{
    CGridCtrlUtil::InsertRow(m_grid, L"", nRow);
    // The id can be set only once the row exists; Renumber then numbers the new row and moves the
    // numbers of the rows below it on.
    m_grid.setItemData(nRow, kSequenceColumn, nItemId);
    Renumber();
}

void CEditDwgTableDlg::DeleteRow(int nRow)
{
    if (nRow <= 0 || nRow >= m_grid.rowCount())
        return;
    m_grid.deleteRow(nRow);
    // The vectors lose the same index as the grid. If one were left out, ReadGridIntoCells would
    // write the later rows into the wrong cells, or heights would slip by a row.
    EraseAt(m_rowHeights, static_cast<std::size_t>(nRow));
    EraseAt(m_cells, static_cast<std::size_t>(nRow));
    Renumber();
}

void CEditDwgTableDlg::InsertColumn(int nColumn)
{
    if (nColumn < kSequenceColumn || nColumn >= m_grid.columnCount())
        return;
    // Grid positions count the two leading columns and the vectors don't: grid column 3 is index
    // 1.
    const auto nAt = static_cast<std::size_t>(nColumn - kSequenceColumn);
    InsertCopyAt(m_columnWidths, nAt, nAt);
    // The copied cells still hold their neighbour's text while the new grid column is empty;
    // ReadGridIntoCells replaces that text on OK.
    for (std::vector<CTableCell>& row : m_cells)
        InsertCopyAt(row, nAt, nAt);
    // The width is read before the insert, while nColumn still means the column being copied.
    AddGridColumn(nColumn, m_grid.columnWidth(nColumn));
}

void CEditDwgTableDlg::AppendColumn()
{
    if (m_grid.columnCount() <= kSequenceColumn)
        return;
    AppendCopyOfLast(m_columnWidths);
    for (std::vector<CTableCell>& row : m_cells)
        AppendCopyOfLast(row);
    AddGridColumn(m_grid.columnCount(), m_grid.columnWidth(m_grid.columnCount() - 1));
}

void CEditDwgTableDlg::AddGridColumn(int nColumn, int nPixelWidth)
{
    // The item ids stay in the sequence column whatever comes in before it.
    std::vector<std::uintptr_t> itemIds;
    // Collected before the insert, because afterwards the sequence column's index may belong to
    // the new column.
    for (int r = 0; r < m_grid.rowCount(); ++r)
        itemIds.push_back(m_grid.itemData(r, kSequenceColumn));
    // A position at the right end is passed as -1, the grid's way to append.
    m_grid.insertColumn(L"", kCenteredSingleLine, nColumn == m_grid.columnCount() ? -1 : nColumn);
    m_grid.setColumnWidth(nColumn, nPixelWidth);
    for (int r = 0; r < m_grid.rowCount(); ++r) {
        m_grid.setItemData(r, kSequenceColumn, itemIds[static_cast<std::size_t>(r)]);
        // An insert at the sequence column pushes the old one to the right along with its ids,
        // which are cleared there so that they don't exist twice.
        if (nColumn == kSequenceColumn)
            m_grid.setItemData(r, kSequenceColumn + 1, 0);
    }
    m_grid.ensureVisible(0, nColumn);
    m_grid.refresh();
}

void CEditDwgTableDlg::DeleteColumn(int nColumn)
{
    // The last table column stays: a table has at least one.
    if (nColumn < kSequenceColumn || nColumn >= m_grid.columnCount() || m_grid.columnCount() <= kSequenceColumn + 1)
        return;
    // Deleting the sequence column would take the ids with it. They are saved first and given to
    // the column that moves into its place.
    std::vector<std::uintptr_t> itemIds;
    for (int r = 0; r < m_grid.rowCount(); ++r)
        itemIds.push_back(m_grid.itemData(r, kSequenceColumn));
    m_grid.deleteColumn(nColumn);
    for (int r = 0; r < m_grid.rowCount(); ++r)
        m_grid.setItemData(r, kSequenceColumn, itemIds[static_cast<std::size_t>(r)]);
    const auto nAt = static_cast<std::size_t>(nColumn - kSequenceColumn);
    EraseAt(m_columnWidths, nAt);
    for (std::vector<CTableCell>& row : m_cells)
        EraseAt(row, nAt);
    m_grid.refresh();
}

void CEditDwgTableDlg::MoveRow(bool bUp)
{
    const int nRow = SelectedRow();
    if (nRow < 0 || m_grid.rowCount() <= 1)
        return;
    const int nOther = bUp ? nRow - 1 : nRow + 1;
    if (nOther < 0 || nOther >= m_grid.rowCount())
        return;
    SwapRows(nRow, nOther);
    // The selection follows the moved row, so repeated clicks carry the same row further.
    CGridCtrlUtil::SetRowSelected(m_grid, nOther);
}

// Exchanges grid contents only. Row heights and the entries of m_cells keep their positions, so a
// height belongs to the place and not to the moved content; the cells receive the new texts on OK.
void CEditDwgTableDlg::SwapRows(int nRow, int nOther)
{
    // Asked of the control itself, since m_nKeepSequence is brought up to date only by a data
    // exchange.
    const bool bKeepSequence = isChecked(kEditKeepSequence) == 1;
    for (int c = 0; c < m_grid.columnCount(); ++c) {
        if (c == kSequenceColumn) {
            const std::uintptr_t nId = m_grid.itemData(nRow, c);
            m_grid.setItemData(nRow, c, m_grid.itemData(nOther, c));
            m_grid.setItemData(nOther, c, nId);
            // The ids always travel with their rows, the numbers only if the box is unchecked.
            // When it is checked, rows numbered 3 and 4 trade contents and still read 3 and 4 from
            // top to bottom.
            if (bKeepSequence)
                continue;
        }
        const std::wstring strText = m_grid.itemText(nRow, c);
        m_grid.setItemText(nRow, c, m_grid.itemText(nOther, c));
        m_grid.setItemText(nOther, c, strText);
    }
}

void CEditDwgTableDlg::PickRowValue(CSequencePickerDlg& picker, int nColumn)
{
    if (picker.doModal() != kOk)
        return;
    // Starts at 1 so that a selected header keeps its caption. The value stays in the grid until
    // ReadGridIntoCells stores it as item data.
    for (int r = 1; r < m_grid.rowCount(); ++r)
        if (m_grid.isRowSelected(static_cast<unsigned>(r)))
            m_grid.setItemText(r, nColumn, picker.GetText());
    m_grid.refresh();
}

void CEditDwgTableDlg::PickSubSystem()
{
    CSelectSubSystemDlg picker(this);
    PickRowValue(picker, kSubSystemColumn);
}

void CEditDwgTableDlg::PickMaterialType()
{
    CSelectMaterialTypeDlg picker(this);
    PickRowValue(picker, kMaterialTypeColumn);
}

void CEditDwgTableDlg::AddOtherItem()
{
    CSelectOtherRdItemDlg picker(this);
    // OtherItemCells takes the layout from the existing header, so nothing is added to a table
    // without cells.
    if (picker.doModal() != kOk || m_cells.empty())
        return;
    COtherRDItem item;
    const double dQuantity = picker.GetSelectedItem(item);
    COtherRDItemCatalog catalog;
    COtherRDItemCatalogDbUtil::GetCatalogById(item.OtherRDItemCatalogID, catalog);
    AppendCopyOfLast(m_rowHeights);
    m_cells.push_back(OtherItemCells(m_cells, item, catalog.Name, dQuantity));
    // Taken after the push_back, because growing m_cells may move its rows and would invalidate an
    // earlier reference.
    const std::vector<CTableCell>& row = m_cells.back();
    const int nRow = m_grid.rowCount();
    CGridCtrlUtil::InsertRow(m_grid, L"", nRow);
    m_grid.setItemText(nRow, kSubSystemColumn, row[0].GetItemData());
    m_grid.setItemText(nRow, kMaterialTypeColumn, row[1].GetItemData());
    // Bounded on both sides: the row has at least three cells and may be wider than the grid.
    for (int c = kSequenceColumn; c < m_grid.columnCount() && c - kSequenceColumn < static_cast<int>(row.size()); ++c)
        m_grid.setItemText(nRow, c, row[static_cast<std::size_t>(c - kSequenceColumn)].GetTextString());
    // Fills the sequence cell that OtherItemCells left blank.
    Renumber();
}

void CEditDwgTableDlg::OnGridRightClick(const cad::Notification& n)
{
    // The header row and the two leading columns get no menu, which keeps its commands on the
    // table's own body cells.
    if (n.row < 1 || n.row >= m_grid.rowCount() || n.column < kSequenceColumn || n.column >= m_grid.columnCount())
        return;
    // The menu commands carry no position and act on SelectedRow and SelectedColumn, so the
    // clicked cell has to become the selection before the menu opens.
    m_grid.clearSelection();
    m_grid.setSelectedRange(n.row, n.column, n.row, n.column);
    cad::Menu menu;
    if (!menu.loadResource(kEditMenu))
        return;
    if (const cad::Menu* pPopup = menu.subMenu(0))
        pPopup->trackPopup(n.point, this);
}

void CEditDwgTableDlg::onOK()
{
    // A failed exchange leaves the dialog open, with no settings saved and the cells unchanged.
    if (!updateData(true))
        return;
    Keys().Save(EditSettings());
    // The grid has to be read before the base call closes the dialog, since typed text exists
    // nowhere else.
    ReadGridIntoCells();
    m_nTextColorIndex = m_colorCombo.currentColor();
    m_strTextStyleName = m_styleCombo.curSel() >= 0 ? m_styleCombo.itemText(m_styleCombo.curSel()) : L"";
    CResizableDialog::onOK();
}

// The reverse of FillGrid. It pairs grid and cells by index alone and therefore depends on each
// row and column command having kept both in step.
void CEditDwgTableDlg::ReadGridIntoCells()
{
    for (int r = 0; r < m_grid.rowCount() && r < static_cast<int>(m_cells.size()); ++r) {
        std::vector<CTableCell>& row = m_cells[static_cast<std::size_t>(r)];
        if (r >= 1 && row.size() > 2) {
            row[0].SetItemData(m_grid.itemText(r, kSubSystemColumn).c_str());
            row[1].SetItemData(m_grid.itemText(r, kMaterialTypeColumn).c_str());
            const auto nItemId = static_cast<std::intptr_t>(m_grid.itemData(r, kSequenceColumn));
            row[2].SetItemData(std::to_wstring(nItemId).c_str());
        }
        for (int c = kSequenceColumn; c < m_grid.columnCount() && c - kSequenceColumn < static_cast<int>(row.size());
             ++c)
            row[static_cast<std::size_t>(c - kSequenceColumn)].SetTextString(m_grid.itemText(r, c));
    }
}

bool CEditDwgTableDlg::onKeepFocus() { return true; }
