/*
 * Lists the conduit types in a grid and carries add, edit, delete and set-current through to the
 * database and the options. The grid is a display copy: column 0 of a row carries the PipeID, and
 * the handlers go back to the database or the options with that id. After a stored change the grid
 * is filled again from the database, so row numbers and ids must not be kept across a FillGrid.
 * The current type is shown in a static apart from the grid, set once at opening and again by
 * OnSetCurrent.
 */
#include "plan/library/CPipeManageDlg.h"

#include "plan/library/CAddEditPipeDlg.h"
#include "plan/library/CCatalogGridUtil.h"
#include "plan/shell/CUserInterfaceUtil.h"
#include "plan/library/StoredLibraryItem.h"

#include "appcommon/COptionUtil.h"
#include "appcommon/projectdb/CPipeDbUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"

#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"
#include "host/ui/Notification.h"

#include <vector>

namespace {

constexpr int kPipeManageGrid = 247;
constexpr int kCurrentPipeText = 563;
// These column numbers follow the heading order in FillGrid, where column 0 is the row number.
// Moving a heading means changing them and the order of the texts there.
constexpr int kPipeNameColumn = 1;
constexpr int kPipeSpecColumn = 3;
constexpr int kPipeColorColumn = 9;
constexpr int kPipeEnabledColumn = 11;
constexpr int kConduitItemKind = 4;

// Rows of one name differ in their size: the static shows both.
std::wstring CurrentPipeText(const std::wstring& strName, const std::wstring& strSpec)
{
    // Name "PC" with size "20" gives "PC(20)"; with an empty size it stays "PC".
    return strSpec.empty() ? strName : cad::format(L"%s(%s)", strName.c_str(), strSpec.c_str());
}

} // namespace

CPipeManageDlg::CPipeManageDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(372, [this] { OnAdd(); });
    bindClicked(429, [this] { OnEdit(); });
    bindClicked(373, [this] { OnDelete(); });
    bindClicked(374, [this] { OnSetCurrent(); });
    // Row 0 is the heading, so a double click there is ignored. The clicked row goes straight to
    // EditRow and does not depend on the selection, unlike the edit button.
    bind(kPipeManageGrid, cad::UiEvent::dblClick, [this](cad::Notification& n) {
        if (n.row > 0 && n.row < m_grid.rowCount())
            EditRow(n.row);
    });
}

CPipeManageDlg::~CPipeManageDlg() = default;

bool CPipeManageDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    FillGrid();
    ShowStoredCurrentPipe();
    return true;
}

void CPipeManageDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kPipeManageGrid, m_grid); }

bool CPipeManageDlg::onKeepFocus() { return true; }

void CPipeManageDlg::FillGrid()
{
    // Twelve headings: the row number, the ten texts filled below, and the enabled check in column
    // 11.
    CGridCtrlUtil::InitGridHeader({L"序号", L"名称", L"工程名称", L"规格", L"单位", L"公式", L"备注", L"线型", L"线宽",
                                   L"颜色", L"标高(m)", L"启用"},
                                  m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    std::vector<CPipe> pipes;
    // The same call with true stands in ShowStoredCurrentPipe, so a disabled type can be listed
    // and also be found as the current one.
    CPipeDbUtil::GetPipes(true, pipes);
    // One row more than there are types, for the heading: three types give four rows, with data in
    // rows 1 to 3.
    m_grid.setRowCount(static_cast<int>(pipes.size()) + 1);
    for (int i = 0; i < static_cast<int>(pipes.size()); ++i) {
        const CPipe& pipe = pipes[i];
        const int row = i + 1;
        m_grid.setItemText(row, 0, std::to_wstring(row));
        // EditRow, OnDelete and OnSetCurrent read the id back from this cell; without it a row
        // could not be traced to its record.
        m_grid.setItemData(row, 0, static_cast<std::uintptr_t>(pipe.PipeID));
        // The order must match headings 1 to 10, because the loop below places text c in column c
        // + 1. The colour index is texts[8] and so lands in column 9, kPipeColorColumn, whose
        // background is then painted in that colour.
        const std::wstring texts[] = {pipe.Name,
                                      pipe.MaterialName,
                                      pipe.Spec,
                                      pipe.Unit,
                                      pipe.Formula,
                                      pipe.Remark,
                                      pipe.LineType,
                                      CConvertUtil::ToString(pipe.LineWidth, 2, false),
                                      std::to_wstring(pipe.ColorIndex),
                                      CConvertUtil::ToString(pipe.Elevation, 2, false)};
        for (int c = 0; c < 10; ++c)
            m_grid.setItemText(row, c + 1, texts[c]);
        m_grid.setItemBkColor(row, kPipeColorColumn, CUserInterfaceUtil::ColorIndexToColorRef(pipe.ColorIndex));
        CGridCtrlUtil::SetCellCheckType(pipe.Enabled, m_grid, row, kPipeEnabledColumn);
    }
    // Values are changed through the add/edit dialog, not in the cells, since nothing here reads
    // edited cells back.
    m_grid.setEditable(false);
    m_grid.autoSize();
}

void CPipeManageDlg::OnAdd()
{
    CAddEditPipeDlg dialog;
    dialog.SetAddMode(CAddEditMode::add);
    if (dialog.doModal() != kOk)
        return;
    CLibraryItemEdit<CPipe> edit = dialog.GetPipe();
    // A new record has no id yet, so whatever the dialog returned is cleared. The grid is refilled
    // only when InsertPipe returns a positive value.
    edit.Item.PipeID = 0;
    if (CPipeDbUtil::InsertPipe(edit.Item, edit.Quotas, edit.Materials) > 0)
        FillGrid();
}

void CPipeManageDlg::OnEdit()
{
    // Row 0 stands for no usable selection, so the row number itself serves as the test.
    if (const int row = CCatalogGridUtil::SelectedDataRow(m_grid))
        EditRow(row);
}

// Works on the record read afresh by id, not on the grid texts, and opens no dialog when the
// record cannot be read. The dialog gets the type together with its quotas and materials, and all
// three are written back on OK.
void CPipeManageDlg::EditRow(int nRow)
{
    const int nId = static_cast<int>(m_grid.itemData(nRow, 0));
    CPipe pipe;
    if (!CPipeDbUtil::GetPipeById(nId, pipe))
        return;
    const CLibraryItemEdit<CPipe> stored = StoredLibraryItem(pipe, nId, kConduitItemKind);
    CAddEditPipeDlg dialog;
    dialog.SetAddMode(CAddEditMode::edit);
    dialog.SetPipe(stored.Item, stored.Quotas, stored.Materials);
    if (dialog.doModal() != kOk)
        return;
    CLibraryItemEdit<CPipe> edit = dialog.GetPipe();
    // The id read from the row is set again, so the update addresses the record that was opened
    // whatever id the dialog hands back.
    edit.Item.PipeID = nId;
    CPipeDbUtil::UpdatePipe(edit.Item, edit.Quotas, edit.Materials);
    FillGrid();
}

void CPipeManageDlg::OnDelete()
{
    const int row = CCatalogGridUtil::SelectedDataRow(m_grid);
    if (row == 0)
        return;
    if (cad::MessageBox::show(L"确定要删除记录！", L"", cad::MessageBox::okCancel | cad::MessageBox::iconQuestion) !=
        kOk)
        return;
    // The row disappears through the refill, which runs only when the deletion reports success.
    if (CPipeDbUtil::DeletePipe(static_cast<int>(m_grid.itemData(row, 0))))
        FillGrid();
}

void CPipeManageDlg::OnSetCurrent()
{
    const int row = CCatalogGridUtil::SelectedDataRow(m_grid);
    if (row == 0)
        return;
    const std::wstring strName = m_grid.itemText(row, kPipeNameColumn);
    ShowCurrentPipe(CurrentPipeText(strName, m_grid.itemText(row, kPipeSpecColumn)));
    // The options get the bare name and the id; the combined text with the size is for the static
    // only.
    COptionUtil::SetCurrentPipe(strName, static_cast<int>(m_grid.itemData(row, 0)));
}

void CPipeManageDlg::ShowStoredCurrentPipe()
{
    const std::wstring strName = COptionUtil::GetCurrentPipeName();
    std::vector<CPipe> pipes;
    CPipeDbUtil::GetPipes(true, pipes);
    // Name and id are both passed, because several types may share a name. When no type is found
    // the stored name is shown alone, without a size.
    const CPipe* pCurrent = COptionUtil::FindCurrentPipe(pipes, strName, COptionUtil::GetCurrentPipeId());
    ShowCurrentPipe(pCurrent ? CurrentPipeText(pCurrent->Name, pCurrent->Spec) : strName);
}

void CPipeManageDlg::ShowCurrentPipe(const std::wstring& strText)
{
    if (cad::Control* pCurrent = control(kCurrentPipeText))
        pCurrent->setText(strText);
}
