/*
 * Shows the tray types in a grid that can't be typed into and sends adding, editing and deleting
 * to the database. Each data row carries its record's BridgeID as the item data of column 0, and
 * the edit and delete handlers find their record by that number, not by row position or text.
 * After a change the grid is filled again from the database instead of being patched row by row.
 */
#include "plan/tray/CBridgeManageDlg.h"

#include "plan/tray/CAddEditBridgeDlg.h"
#include "plan/library/StoredLibraryItem.h"

#include "appcommon/projectdb/CBridgeDbUtil.h"

#include "common/base/CGridCtrlUtil.h"
#include "common/base/CRefusalUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <vector>

namespace {

constexpr int kManageGrid = 247;
constexpr int kTrayRelationKind = 3;

} // namespace

CBridgeManageDlg::CBridgeManageDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(609, [this] { OnAdd(); });
    bindClicked(610, [this] { OnEdit(); });
    bindClicked(611, [this] { OnDelete(); });
    bind(kManageGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { OnGridDblClick(); });
}

CBridgeManageDlg::~CBridgeManageDlg() = default;

bool CBridgeManageDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    InitGrid();
    FillGrid();
    return true;
}

void CBridgeManageDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kManageGrid, m_grid); }

bool CBridgeManageDlg::onKeepFocus() { return true; }

// The heading order fixes the column numbers FillGrid writes to: 0 for the running number, 1 to 6
// for the texts, 7 for the enabled mark. A column added or moved here has to be changed there too.
void CBridgeManageDlg::InitGrid()
{
    m_grid.setEditable(false);
    CGridCtrlUtil::InitGridHeader({L"序号", L"名称", L"工程名称", L"规格", L"单位", L"公式", L"备注", L"启用"}, m_grid,
                                  1, false);
    m_grid.setFixedColumnCount(1);
}

void CBridgeManageDlg::FillGrid()
{
    std::vector<CBridge> bridges;
    CBridgeDbUtil::GetBridges(true, bridges);
    // Row 0 holds the headings, so record i goes to row i + 1; three records give four rows.
    m_grid.setRowCount(static_cast<int>(bridges.size()) + 1);
    for (int i = 0; i < static_cast<int>(bridges.size()); ++i) {
        const CBridge& bridge = bridges[i];
        const int row = i + 1;
        m_grid.setItemText(row, 0, std::to_wstring(row));
        m_grid.setItemData(row, 0, static_cast<std::uintptr_t>(bridge.BridgeID));
        const std::wstring texts[] = {bridge.Name, bridge.MaterialName, bridge.Spec,
                                      bridge.Unit, bridge.Formula,      bridge.Remark};
        for (int c = 0; c < 6; ++c)
            m_grid.setItemText(row, c + 1, texts[c]);
        CGridCtrlUtil::SetCellCheckType(bridge.Enabled, m_grid, row, 7);
    }
    m_grid.autoSize();
}

// Row 0 is the heading row, and a row outside the grid counts as no selection. The 0 returned then
// makes OnEdit and OnDelete stop before they touch the database.
int CBridgeManageDlg::SelectedBridgeId() const
{
    const int row = m_grid.selectedCellRange().minRow;
    if (row <= 0 || row >= m_grid.rowCount())
        return 0;
    return static_cast<int>(m_grid.itemData(row, 0));
}

void CBridgeManageDlg::OnAdd()
{
    CAddEditBridgeDlg dialog;
    dialog.SetAddMode(CAddEditMode::add);
    if (dialog.doModal() != kOk)
        return;
    CLibraryItemEdit<CBridge> edit = dialog.GetBridge();
    // The name is checked after the dialog has closed, so a name already in use ends the command,
    // and the next try starts with a fresh dialog.
    if (!CBridgeDbUtil::IsNameUnused(edit.Item)) {
        CRefusalUtil::ShowBox(L"该类型已存在!", L"the tray type was not added: one of its name exists");
        return;
    }
    if (CBridgeDbUtil::InsertBridge(edit.Item, edit.Quotas, edit.Materials) > 0)
        FillGrid();
}

void CBridgeManageDlg::OnEdit()
{
    const int nId = SelectedBridgeId();
    CBridge bridge;
    // The record is read again by its id, so the dialog starts from what the database holds and
    // not from the grid's texts. A record that can't be read ends the edit silently.
    if (nId == 0 || !CBridgeDbUtil::GetBridgeById(nId, bridge))
        return;
    const CLibraryItemEdit<CBridge> stored = StoredLibraryItem(bridge, nId, kTrayRelationKind);
    CAddEditBridgeDlg dialog;
    dialog.SetAddMode(CAddEditMode::edit);
    dialog.SetBridge(stored.Item, stored.Quotas, stored.Materials);
    if (dialog.doModal() != kOk)
        return;
    CLibraryItemEdit<CBridge> edit = dialog.GetBridge();
    // Ties the update to the record that was opened, whatever id the dialog's item carries.
    edit.Item.BridgeID = nId;
    CBridgeDbUtil::UpdateBridge(edit.Item, edit.Quotas, edit.Materials);
    FillGrid();
}

void CBridgeManageDlg::OnGridDblClick() { OnEdit(); }

void CBridgeManageDlg::OnDelete()
{
    const int nId = SelectedBridgeId();
    if (nId == 0)
        return;
    if (cad::MessageBox::show(L"确定要删除记录？", L"", cad::MessageBox::okCancel | cad::MessageBox::iconQuestion) !=
        kOk)
        return;
    if (CBridgeDbUtil::DeleteBridge(nId))
        FillGrid();
}
