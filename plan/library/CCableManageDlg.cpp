/*
 * Lists the cable types in a grid and lets the user add, edit and delete them. The database is the
 * source of truth: each data row keeps only the cable's id beside its texts, the handlers use that
 * id to read or change the record, and the grid is then filled anew from the database.
 * Double-clicking the grid does the same as the edit button.
 */
#include "plan/library/CCableManageDlg.h"

#include "plan/library/CAddEditCableDlg.h"
#include "plan/library/CCatalogGridUtil.h"
#include "plan/library/StoredLibraryItem.h"

#include "appcommon/projectdb/CCableDbUtil.h"

#include "common/base/CGridCtrlUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"
#include "host/ui/Notification.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kCableManageGrid = 247;
// Columns 0 to 6 hold text and column 7 the check mark, so this is also the number of text cells
// in a row.
constexpr int kCableEnabledColumn = 7;
constexpr int kCableItemKind = 2;

} // namespace

CCableManageDlg::CCableManageDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(609, [this] { OnAdd(); });
    bindClicked(610, [this] { OnEdit(); });
    bindClicked(611, [this] { OnDelete(); });
    bind(kCableManageGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { OnEdit(); });
}

CCableManageDlg::~CCableManageDlg() = default;

bool CCableManageDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CGridCtrlUtil::InitGridHeader({L"序号", L"名称", L"工程名称", L"规格", L"单位", L"公式", L"备注", L"启用"}, m_grid, 1,
                                  false);
    m_grid.setFixedColumnCount(1);
    m_grid.setEditable(false);
    FillGrid();
    return true;
}

void CCableManageDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kCableManageGrid, m_grid); }

bool CCableManageDlg::onKeepFocus() { return true; }

void CCableManageDlg::FillGrid()
{
    std::vector<CCable> cables;
    CCableDbUtil::GetCables(true, cables);
    // One row more for the header: three cables give four rows, with the first cable in row 1.
    m_grid.setRowCount(static_cast<int>(cables.size()) + 1);
    for (int i = 0; i < static_cast<int>(cables.size()); ++i) {
        const CCable& cable = cables[i];
        const int row = i + 1;
        const std::wstring texts[] = {std::to_wstring(row), cable.Name,    cable.MaterialName, cable.Spec,
                                      cable.Unit,           cable.Formula, cable.Remark};
        for (int c = 0; c < kCableEnabledColumn; ++c)
            m_grid.setItemText(row, c, texts[c]);
        // The handlers find the cable through this id, not through the row number shown in the
        // same cell.
        m_grid.setItemData(row, 0, static_cast<std::uintptr_t>(cable.CableID));
        CGridCtrlUtil::SetCellCheckType(cable.Enabled, m_grid, row, kCableEnabledColumn);
    }
    m_grid.autoSize();
}

void CCableManageDlg::OnAdd()
{
    CAddEditCableDlg dialog;
    if (dialog.doModal() != kOk)
        return;
    CLibraryItemEdit<CCable> edit = dialog.GetCable();
    // The item is new, so no id from the dialog is passed on to the insert.
    edit.Item.CableID = 0;
    if (CCableDbUtil::InsertCable(edit.Item, edit.Quotas, edit.Materials) > 0)
        FillGrid();
}

void CCableManageDlg::OnEdit()
{
    const int row = CCatalogGridUtil::SelectedDataRow(m_grid);
    if (row == 0)
        return;
    CCable cable;
    // The record is read afresh, since the grid lacks the quotas and materials; if it is no longer
    // there, nothing is opened.
    if (!CCableDbUtil::GetCableById(static_cast<int>(m_grid.itemData(row, 0)), cable))
        return;
    const CLibraryItemEdit<CCable> stored = StoredLibraryItem(cable, cable.CableID, kCableItemKind);
    CAddEditCableDlg dialog;
    dialog.SetCable(stored.Item, stored.Quotas, stored.Materials);
    if (dialog.doModal() != kOk)
        return;
    CLibraryItemEdit<CCable> edit = dialog.GetCable();
    // The update must hit the record that was opened, so its id is set again on what the dialog
    // returns.
    edit.Item.CableID = cable.CableID;
    CCableDbUtil::UpdateCable(edit.Item, edit.Quotas, edit.Materials);
    FillGrid();
}

void CCableManageDlg::OnDelete()
{
    const int first = CCatalogGridUtil::SelectedDataRow(m_grid);
    if (first == 0)
        return;
    if (cad::MessageBox::show(L"确定要删除记录？", L"", cad::MessageBox::okCancel | cad::MessageBox::iconQuestion) !=
        kOk)
        return;
    // The range is capped at the last existing row: with 5 rows and a selection reaching row 8,
    // deletion ends at row 4.
    const int last = std::min(m_grid.selectedCellRange().maxRow, m_grid.rowCount() - 1);
    for (int row = first; row <= last; ++row)
        CCableDbUtil::DeleteCable(static_cast<int>(m_grid.itemData(row, 0)));
    FillGrid();
}
