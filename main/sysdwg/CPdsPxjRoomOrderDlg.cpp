/*
 * Lets the user reorder a list of room names one step at a time. SetData fills the working list
 * before the dialog opens, the two move handlers swap neighbours in it, and GetRoomOrder hands it
 * back. The grid is only a view: each move changes the list first, refills the grid from it and
 * then selects the moved room again, so repeated clicks carry the same room along.
 */
#include "main/sysdwg/CPdsPxjRoomOrderDlg.h"

#include "appcommon/CEditDialogUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <utility>

namespace {

constexpr int kFrameNumberEdit = 424;
constexpr int kRoomGrid = 247;
constexpr int kMoveUpButton = 197;
constexpr int kMoveDownButton = 200;

} // namespace

CPdsPxjRoomOrderDlg::CPdsPxjRoomOrderDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kMoveUpButton, [this] { OnMoveUp(); });
    bindClicked(kMoveDownButton, [this] { OnMoveDown(); });
}

CPdsPxjRoomOrderDlg::~CPdsPxjRoomOrderDlg() = default;

void CPdsPxjRoomOrderDlg::SetData(const std::wstring& frameNumber, const std::vector<std::wstring>& roomNames)
{
    m_strFrameNumber = frameNumber;
    m_roomNames = roomNames;
}

void CPdsPxjRoomOrderDlg::GetRoomOrder(std::vector<std::wstring>& roomNames) const
{
    roomNames = m_roomNames;
}

bool CPdsPxjRoomOrderDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_grid.setRowCount(1);
    m_grid.setColumnCount(2);
    m_grid.setFixedRowCount(1);
    m_grid.setFixedColumnCount(1);
    m_grid.setEditable(false);
    m_grid.setListMode(true);
    m_grid.setSingleRowSelection(true);
    CGridCtrlUtil::InitGridHeader({L"序号", L"房间名称"}, m_grid, 1, false);
    FillGrid();
    updateData(false);
    return true;
}

void CPdsPxjRoomOrderDlg::FillGrid()
{
    // Row 0 is the header, so room i stands in row i + 1, and an empty list leaves the header
    // alone.
    m_grid.setRowCount(static_cast<int>(m_roomNames.size()) + 1);
    for (int row = 1; row < m_grid.rowCount(); ++row) {
        m_grid.setItemText(row, 0, std::to_wstring(row));
        m_grid.setItemText(row, 1, m_roomNames[static_cast<std::size_t>(row - 1)]);
    }
    m_grid.autoSize();
}

void CPdsPxjRoomOrderDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kFrameNumberEdit, m_strFrameNumber);
    dx.control(kRoomGrid, m_grid);
}

void CPdsPxjRoomOrderDlg::OnMoveUp()
{
    const int k = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    // Covers the first room and a missing selection alike; both get the message.
    if (k < 1) {
        cad::MessageBox::show(L"第一行不支持上移");
        return;
    }
    std::swap(m_roomNames[static_cast<std::size_t>(k)], m_roomNames[static_cast<std::size_t>(k - 1)]);
    FillGrid();
    // The room now has index k - 1, which is grid row k below the header. The third room, k = 2,
    // moves from row 3 to row 2.
    m_grid.setRowSelected(k);
}

void CPdsPxjRoomOrderDlg::OnMoveDown()
{
    const int k = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    // Without a selected room there is nothing to move; the list stays.
    if (k < 0)
        return;
    if (k >= static_cast<int>(m_roomNames.size()) - 1) {
        cad::MessageBox::show(L"最后一行不支持下移");
        return;
    }
    std::swap(m_roomNames[static_cast<std::size_t>(k)], m_roomNames[static_cast<std::size_t>(k + 1)]);
    FillGrid();
    // The room now has index k + 1, and the header adds one more row: k = 0 moves from row 1 to
    // row 2.
    m_grid.setRowSelected(k + 2);
}

bool CPdsPxjRoomOrderDlg::onKeepFocus()
{
    return true;
}
