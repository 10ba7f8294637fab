/*
 * Edits engineering-quantity lines in a grid. m_items is the stored list and the grid holds what
 * the user is typing, so data goes both ways: FillGrid writes the list to the grid, and ReadGrid
 * takes the grid back through ReadRows. Adding, deleting and OK start with that reading; without
 * it a refill would overwrite text typed since the last one.
 */
#include "plan/library/CBlkGcslDlg.h"

#include "plan/library/CGcslGridUtil.h"

#include "appcommon/CEditDialogUtil.h"
#include "appcommon/CSubSystemUtil.h"

#include "common/base/CGridCtrlUtil.h"
#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/GridCellCombo.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kBlkGcslGrid = 247;
constexpr int kBlkGcslAdd = 372;
constexpr int kBlkGcslDelete = 373;
// The values are grid column indexes and have to follow the headings in FillGrid: column 0 is 序号,
// 1 is 工程名称 and 7 is 材料类型.
enum BlkGcslColumn {
    kGcslNameColumn = 1,
    kGcslSpecColumn,
    kGcslUnitColumn,
    kGcslQuantityColumn,
    kGcslRemarkColumn,
    kGcslSubSystemColumn,
    kGcslMaterialColumn
};

std::vector<std::wstring> GcslSubSystemNames()
{
    std::vector<CSubSystem> subSystems;
    CSubSystemUtil::GetAllSubSystems(subSystems);
    std::vector<std::wstring> names;
    for (const CSubSystem& subSystem : subSystems)
        names.push_back(subSystem.m_strName);
    return names;
}

void SetGcslChoiceCell(cad::Grid& grid, int row, int col, const std::vector<std::wstring>& options,
                   const std::wstring& text)
{
    CGridCtrlUtil::SetCellComboType(grid, row, col);
    CGridCtrlUtil::SetCellComboOptions(grid, row, col, options);
    CGridCtrlUtil::SetCellComboDwStyle(grid, row, col, cad::GridCellCombo::kDropDownList);
    // The stored text is set without a check against the options, so a sub-system name absent from
    // the list is still written to the cell.
    grid.setItemText(row, col, text);
}

} // namespace

CBlkGcslDlg::CBlkGcslDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kBlkGcslAdd, [this] { AddLine(); });
    bindClicked(kBlkGcslDelete, [this] { DeleteLine(); });
}

CBlkGcslDlg::~CBlkGcslDlg() = default;

bool CBlkGcslDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    FillGrid();
    return true;
}

void CBlkGcslDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kBlkGcslGrid, m_grid); }

void CBlkGcslDlg::FillGrid()
{
    static const std::vector<std::wstring> kMaterialTypes{L"设备", L"线缆", L"防护", L"线槽", L"其他"};
    const std::vector<std::wstring> subSystems = GcslSubSystemNames();
    CGcslGridUtil::Shape(m_grid, {L"序号", L"工程名称", L"规格", L"单位", L"数量", L"备注", L"子系统名称", L"材料类型"},
                         m_items.size());
    // Row 0 is the header, so row 1 shows m_items[0]. The loop counts grid rows and relies on
    // Shape making one data row per line; with more rows the index would run past the list.
    for (int row = 1; row < m_grid.rowCount(); ++row) {
        const CGcslItem& line = m_items[row - 1];
        m_grid.setItemText(row, kGcslNameColumn, line.m_strName);
        m_grid.setItemText(row, kGcslSpecColumn, line.m_strSpec);
        m_grid.setItemText(row, kGcslUnitColumn, line.m_strUnit);
        m_grid.setItemText(row, kGcslQuantityColumn, CGcslGridUtil::QuantityText(line.m_dQuantity));
        m_grid.setItemText(row, kGcslRemarkColumn, line.m_strRemark);
        SetGcslChoiceCell(m_grid, row, kGcslSubSystemColumn, subSystems, line.m_strSubSystemName);
        SetGcslChoiceCell(m_grid, row, kGcslMaterialColumn, kMaterialTypes, line.m_strMaterialType);
    }
    m_grid.refresh();
    m_grid.autoSizeColumns();
}

std::wstring CBlkGcslDlg::ReadRows(const cad::Grid& grid, std::vector<CGcslItem>& items)
{
    items.clear();
    for (int row = 1; row < grid.rowCount(); ++row) {
        CGcslItem line;
        line.m_strName = CStringUtil::TrimRight(grid.itemText(row, kGcslNameColumn));
        line.m_strSpec = grid.itemText(row, kGcslSpecColumn);
        line.m_strUnit = CStringUtil::TrimRight(grid.itemText(row, kGcslUnitColumn));
        // The result is kept until name and unit have been tested, so a row lacking all three
        // reports the name.
        const bool hasQuantity = CGcslGridUtil::ReadQuantity(grid, row, kGcslQuantityColumn, line.m_dQuantity);
        line.m_strRemark = grid.itemText(row, kGcslRemarkColumn);
        line.m_strSubSystemName = grid.itemText(row, kGcslSubSystemColumn);
        line.m_strMaterialType = grid.itemText(row, kGcslMaterialColumn);
        if (line.m_strName.empty())
            return L"名称不允许为空";
        if (line.m_strUnit.empty())
            return L"单位不允许为空";
        if (!hasQuantity)
            return L"数量不允许为空";
        items.push_back(std::move(line));
    }
    return {};
}

bool CBlkGcslDlg::ReadGrid()
{
    // A refusal cuts m_items short: if row 3 fails, two lines remain. The grid still holds the
    // text, so callers return without a refill and the next reading rebuilds the list.
    const std::wstring error = ReadRows(m_grid, m_items);
    if (error.empty())
        return true;
    cad::MessageBox::show(error);
    return false;
}

void CBlkGcslDlg::AddLine()
{
    if (!ReadGrid())
        return;
    // vector::push_back accepts a reference to an element of the same vector, even when it has to
    // reallocate, so copying back() needs no temporary.
    m_items.push_back(m_items.empty() ? m_defaultItem : m_items.back());
    FillGrid();
}

void CBlkGcslDlg::DeleteLine()
{
    // The reading brings m_items in line with the grid rows, which the erase by index below
    // depends on.
    if (!ReadGrid())
        return;
    const int index = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    if (index < 0 || index >= static_cast<int>(m_items.size()) ||
        cad::MessageBox::show(L"确实要删除所选内容?删除不可撤销", L"", cad::MessageBox::yesNo) != kYes) {
        cad::MessageBox::show(L"请选择需要删除的行");
        return;
    }
    m_items.erase(m_items.begin() + index);
    FillGrid();
}

void CBlkGcslDlg::onOK()
{
    if (ReadGrid())
        endDialog(kOk);
}

bool CBlkGcslDlg::onKeepFocus() { return true; }
