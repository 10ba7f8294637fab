/*
 * Edits two ordered name lists and a merge flag. onInitDialog loads them into two grids and a
 * check box, the buttons bound in the constructor change the grids directly, and Save reads the
 * names back, checks them and writes the settings file. Until Save succeeds, the changes exist
 * only in the controls. Both grids share the same static helpers, which rely on row 0 being the
 * heading and column 0 the running number.
 */
#include "main/shell/CMaterialSequencePage.h"

#include "main/shell/CStatSequenceUtil.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CGridCtrlUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

#include "host/ui/DataExchange.h"
#include "host/ui/GridCellRange.h"
#include "host/ui/MessageBox.h"

#include <algorithm>

namespace {

constexpr int kMergeCheck = 278, kSubSystemGrid = 279, kMaterialGrid = 220;
constexpr int kSubSystemAdd = 281, kSubSystemDelete = 280, kSubSystemUp = 283, kSubSystemDown = 282;
constexpr int kMaterialAdd = 228, kMaterialDelete = 230, kMaterialUp = 231, kMaterialDown = 232;

} // namespace

CMaterialSequencePage::CMaterialSequencePage() : cad::Dialog(IDD)
{
    BindGridButtons(m_subSystemGrid, kSubSystemAdd, kSubSystemDelete, kSubSystemUp, kSubSystemDown);
    BindGridButtons(m_materialGrid, kMaterialAdd, kMaterialDelete, kMaterialUp, kMaterialDown);
}

CMaterialSequencePage::~CMaterialSequencePage() = default;

void CMaterialSequencePage::BindGridButtons(cad::Grid& grid, int addId, int deleteId, int upId, int downId)
{
    // The handlers keep a reference to the grid, so the grid must outlive the bindings; both grids
    // passed in are members of this page.
    bindClicked(addId, [&grid] { AddRow(grid); });
    bindClicked(deleteId, [&grid] { DeleteRow(grid); });
    bindClicked(upId, [&grid] { MoveRow(grid, -1); });
    bindClicked(downId, [&grid] { MoveRow(grid, 1); });
}

bool CMaterialSequencePage::onInitDialog()
{
    cad::Dialog::onInitDialog();
    bool bMerge = true;
    std::vector<std::wstring> subSystems, materials;
    CStatSequenceUtil::GetSequence(bMerge, subSystems, materials);
    m_nMergeSubSystem = bMerge ? 1 : 0;
    FillGrid(m_subSystemGrid, L"子系统", subSystems);
    FillGrid(m_materialGrid, L"材料类型", materials);
    // The merge flag was set after the base call, so it needs this transfer to reach the check
    // box.
    updateData(false);
    return true;
}

void CMaterialSequencePage::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kSubSystemGrid, m_subSystemGrid);
    dx.control(kMaterialGrid, m_materialGrid);
    dx.check(kMergeCheck, m_nMergeSubSystem);
}

void CMaterialSequencePage::FillGrid(cad::Grid& grid, const wchar_t* szNameHeader,
                                     const std::vector<std::wstring>& names)
{
    // One row more than there are names, for the heading: names[i] goes to row i + 1, and three
    // names make four rows.
    grid.setRowCount(static_cast<int>(names.size()) + 1);
    grid.setColumnCount(2);
    grid.setFixedRowCount(1);
    grid.setFixedColumnCount(1);
    grid.setItemText(0, 0, L"序号");
    grid.setItemText(0, 1, szNameHeader);
    for (std::size_t i = 0; i < names.size(); ++i)
        grid.setItemText(static_cast<int>(i) + 1, 1, names[i]);
    Renumber(grid);
    grid.autoSizeColumns();
}

// The numbers are plain text in the cells, so they are rewritten after a row is added or deleted.
// MoveRow swaps only the names and leaves the numbers correct.
void CMaterialSequencePage::Renumber(cad::Grid& grid)
{
    for (int row = 1; row < grid.rowCount(); ++row)
        grid.setItemText(row, 0, std::to_wstring(row));
    grid.refresh();
}

int CMaterialSequencePage::SelectedRow(const cad::Grid& grid)
{
    const cad::GridCellRange range = grid.selectedCellRange();
    // With no selection the row count is returned, one past the last row, so the range test in
    // DeleteRow and MoveRow rejects it along with the heading row.
    return range.isValid() ? range.minRow : grid.rowCount();
}

void CMaterialSequencePage::AddRow(cad::Grid& grid)
{
    // The new row has an empty name, which makes Save refuse until the user fills it in or deletes
    // the row.
    CGridCtrlUtil::InsertRow(grid, L"", -1);
    Renumber(grid);
}

void CMaterialSequencePage::DeleteRow(cad::Grid& grid)
{
    const int row = SelectedRow(grid);
    if (row < 1 || row >= grid.rowCount())
        return;
    grid.deleteRow(row);
    Renumber(grid);
}

void CMaterialSequencePage::MoveRow(cad::Grid& grid, int step)
{
    const int row = SelectedRow(grid);
    if (row < 1 || row >= grid.rowCount())
        return;
    // The two end tests keep the neighbouring row computed below between 1 and the last row, so a
    // name never trades places with the heading.
    if (step < 0 && row == 1) {
        cad::MessageBox::show(L"已经是最顶端!");
        return;
    }
    if (step > 0 && row == grid.rowCount() - 1) {
        cad::MessageBox::show(L"已经是最底端!");
        return;
    }
    // Moving row 3 up gives 2 here: the names of rows 2 and 3 trade places and the selection goes
    // to row 2, so another click moves the same name on.
    const int other = row + step;
    const std::wstring name = grid.itemText(row, 1);
    grid.setItemText(row, 1, grid.itemText(other, 1));
    grid.setItemText(other, 1, name);
    grid.setSelectedRange(other, 0, other, grid.columnCount() - 1);
    grid.refresh();
}

std::wstring CMaterialSequencePage::ReadNames(const cad::Grid& grid, const wchar_t* szEmptyMessage,
                                             std::vector<std::wstring>& names)
{
    names.clear();
    for (int row = 1; row < grid.rowCount(); ++row) {
        std::wstring name = grid.itemText(row, 1);
        if (name.empty())
            return szEmptyMessage;
        // Each name is compared with those already accepted above it, so the second of two equal
        // names triggers the message. On any error the list holds just the rows before the failing
        // one, and the caller must check the message before using it.
        if (std::find(names.begin(), names.end(), name) != names.end())
            return L"存在相同记录";
        names.push_back(std::move(name));
    }
    return {};
}

bool CMaterialSequencePage::Save()
{
    if (!updateData(true))
        return false;
    std::vector<std::wstring> subSystems, materials;
    std::wstring error = ReadNames(m_subSystemGrid, L"子系统名称不能为空", subSystems);
    // The materials are read only when the sub-systems pass, so the user sees one message at a
    // time, and nothing is written unless both lists pass.
    if (error.empty())
        error = ReadNames(m_materialGrid, L"材料类型名称不能为空", materials);
    if (!error.empty()) {
        cad::MessageBox::show(error);
        return false;
    }
    bool bMerge = m_nMergeSubSystem == 1;
    CStatSequenceUtil::Keys(bMerge, subSystems, materials).Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    return true;
}
