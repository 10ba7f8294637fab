/*
 * Lets the user edit the texts and sheet names of a drawing set. The names live in
 * m_vecDrawingNames, while the grid shows them and takes the edits; FillGrid copies list to grid
 * and ReadGrid copies grid to list. Each change of the rows therefore reads the grid, changes the
 * list and fills the grid again. The caller fetches the result with GetFrameSetData after onOK has
 * accepted the input.
 */
#include "plan/shell/CInsertDrawingFrameDlg.h"

#include "appcommon/CEditDialogUtil.h"

#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kFrameSetProjectEdit = 201;
constexpr int kFrameSetVolumeEdit = 202;
constexpr int kFrameSetPrefixEdit = 203;
constexpr int kFrameSetGrid = 247;
constexpr int kFrameSetAddButton = 372;
constexpr int kFrameSetDeleteButton = 373;

} // namespace

CInsertDrawingFrameDlg::CInsertDrawingFrameDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kFrameSetAddButton, [this] { OnAddRow(); });
    bindClicked(kFrameSetDeleteButton, [this] { OnDeleteRow(); });
}

CInsertDrawingFrameDlg::~CInsertDrawingFrameDlg() = default;

CDrawingFrameSet CInsertDrawingFrameDlg::GetFrameSetData() const
{
    // The values are matched by position, and the first three are all strings, so a swapped pair
    // would still compile.
    return {m_strProjectName, m_strVolumeName, m_strNumberPrefix, m_vecDrawingNames};
}

bool CInsertDrawingFrameDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_vecDrawingNames = {L"第一页",   L"第二页",         L"图纸目录",       L"设计说明",
                         L"设计说明", L"设计说明",       L"图例符号对照表", L"主要工程数量表",
                         L"主要设备材料数量表", L"FAS监控点表"};
    m_gridDrawings.setColumnCount(2);
    m_gridDrawings.setFixedColumnCount(1);
    // Ten default names and the header row; FillGrid sets the same count again from the list.
    m_gridDrawings.setRowCount(11);
    m_gridDrawings.setFixedRowCount(1);
    m_gridDrawings.setItemText(0, 0, L"编号");
    m_gridDrawings.setItemText(0, 1, L"图纸名称");
    FillGrid();
    updateData(false);
    return true;
}

void CInsertDrawingFrameDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kFrameSetProjectEdit, m_strProjectName);
    dx.text(kFrameSetVolumeEdit, m_strVolumeName);
    dx.text(kFrameSetPrefixEdit, m_strNumberPrefix);
    dx.control(kFrameSetGrid, m_gridDrawings);
}

void CInsertDrawingFrameDlg::FillGrid()
{
    m_gridDrawings.setRowCount(static_cast<int>(m_vecDrawingNames.size()) + 1);
    for (std::size_t i = 0; i < m_vecDrawingNames.size(); ++i) {
        // Row 0 is the header, so the name at index 0 goes to row 1 and is numbered 1.
        m_gridDrawings.setItemText(static_cast<int>(i) + 1, 0, std::to_wstring(i + 1));
        m_gridDrawings.setItemText(static_cast<int>(i) + 1, 1, m_vecDrawingNames[i]);
    }
    m_gridDrawings.refresh();
    m_gridDrawings.autoSize();
}

void CInsertDrawingFrameDlg::ReadGrid()
{
    m_vecDrawingNames.clear();
    for (int row = 1; row < m_gridDrawings.rowCount(); ++row)
        m_vecDrawingNames.push_back(m_gridDrawings.itemText(row, 1));
}

void CInsertDrawingFrameDlg::OnAddRow()
{
    // Takes over the names typed so far; without this FillGrid would overwrite them with the old
    // list.
    ReadGrid();
    m_vecDrawingNames.emplace_back();
    FillGrid();
}

void CInsertDrawingFrameDlg::OnDeleteRow()
{
    ReadGrid();
    const int index = CEditDialogUtil::GetSelectedDataIndex(&m_gridDrawings);
    // The index counts names from 0, without the header; one outside the list deletes nothing.
    if (index < 0 || index >= static_cast<int>(m_vecDrawingNames.size()))
        return;
    m_vecDrawingNames.erase(m_vecDrawingNames.begin() + index);
    FillGrid();
}

void CInsertDrawingFrameDlg::onOK()
{
    if (!updateData(true))
        return;
    ReadGrid();
    for (std::size_t i = 0; i < m_vecDrawingNames.size(); ++i) {
        // A row added and left blank is caught here and the dialog stays open. Index 2 is reported
        // as row 3, the number shown in the grid's first column.
        if (m_vecDrawingNames[i].empty()) {
            cad::MessageBox::show(cad::format(L"第%d行的内容为空.", static_cast<int>(i) + 1));
            return;
        }
    }
    endDialog(kOk);
}
