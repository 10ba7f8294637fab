/*
 * Keeps the relation between sub-systems and cable types: the list selects a sub-system, and the
 * grid shows the cables related to it. m_cables mirrors the grid for the selected sub-system, and
 * a new selection reloads it from the database. Adding and deleting write to the database first
 * and then redraw the grid from m_cables, without reading the relations again.
 */
#include "plan/library/CSubSystemCableRelationDlg.h"

#include "plan/library/CSelectCableDlg.h"

#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CCableRelationDbUtil.h"

#include "common/base/CGridCtrlUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"
#include "host/ui/Notification.h"

namespace {

constexpr int kSubSystemList = 604;
constexpr int kSubSystemCableGrid = 247;

} // namespace

CSubSystemCableRelationDlg::CSubSystemCableRelationDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kSubSystemList, cad::UiEvent::selChange, [this](cad::Notification&) { OnSelectSubSystem(); });
    bindClicked(609, [this] { OnAdd(); });
    bindClicked(611, [this] { OnDelete(); });
}

CSubSystemCableRelationDlg::~CSubSystemCableRelationDlg() = default;

bool CSubSystemCableRelationDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CSubSystemUtil::GetAllSubSystems(m_subSystems);
    // The list must keep the order of m_subSystems, because SelectedSubSystemCode uses the list
    // position as an index into it.
    for (const CSubSystem& subSystem : m_subSystems)
        m_subSystemList.addString(subSystem.m_strName);
    m_subSystemList.setCurSel(0);
    CGridCtrlUtil::InitGridHeader({L"名称", L"规格", L"单位", L"备注"}, m_grid, 1, false);
    m_grid.setFixedColumnCount(0);
    m_grid.setListMode(true);
    m_grid.setSingleRowSelection(true);
    m_grid.setEditable(false);
    // Three columns take a sixth each and the remark takes half: a width of 600 gives 100, 100,
    // 100 and 300. Integer division may leave a few pixels over.
    const int width = m_grid.rect().width();
    for (int column = 0; column < 3; ++column)
        m_grid.setColumnWidth(column, width / 6);
    m_grid.setColumnWidth(3, width / 2);
    // Called directly so that the grid is filled for the first sub-system without waiting for a
    // selection event.
    OnSelectSubSystem();
    return true;
}

void CSubSystemCableRelationDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kSubSystemList, m_subSystemList);
    dx.control(kSubSystemCableGrid, m_grid);
}

bool CSubSystemCableRelationDlg::onKeepFocus() { return true; }

int CSubSystemCableRelationDlg::SelectedSubSystemCode() const
{
    const int index = m_subSystemList.curSel();
    // An index outside m_subSystems, such as with an empty list, gives 0, which the callers treat
    // as no selection.
    return index >= 0 && index < static_cast<int>(m_subSystems.size()) ? m_subSystems[index].m_nCode : 0;
}

void CSubSystemCableRelationDlg::OnSelectSubSystem()
{
    // Cleared first, so that without a selected sub-system the grid is emptied and does not keep
    // the previous cables.
    m_cables.clear();
    if (const int code = SelectedSubSystemCode())
        CCableRelationDbUtil::GetCablesOfSubSystem(code, m_cables);
    FillGrid();
}

void CSubSystemCableRelationDlg::FillGrid()
{
    // Cable i stands in row i + 1, below the heading.
    m_grid.setRowCount(static_cast<int>(m_cables.size()) + 1);
    for (int i = 0; i < static_cast<int>(m_cables.size()); ++i) {
        const CCable& cable = m_cables[i];
        const std::wstring texts[] = {cable.Name, cable.Spec, cable.Unit, cable.Remark};
        for (int c = 0; c < 4; ++c)
            m_grid.setItemText(i + 1, c, texts[c]);
        // There is no row-number column here, so the id hangs on the name cell; OnDelete reads it
        // from there.
        m_grid.setItemData(i + 1, 0, static_cast<std::uintptr_t>(cable.CableID));
    }
    m_grid.autoSizeRows();
}

void CSubSystemCableRelationDlg::OnAdd()
{
    const int code = SelectedSubSystemCode();
    if (code == 0)
        return;
    floorplan::CSelectCableDlg picker;
    // The picker locks these as ticked, so its result contains them along with the new ones.
    picker.SetChosenCables(m_cables);
    if (picker.doModal() != kOk)
        return;
    // Replaces the list instead of appending, as the picker returns the full choice and not just
    // the additions.
    m_cables = picker.GetChosenCables();
    std::vector<int> ids;
    for (const CCable& cable : m_cables)
        ids.push_back(cable.CableID);
    // Hands over the complete id list of the sub-system, not only the added ids.
    CCableRelationDbUtil::SetCablesOfSubSystem(code, ids);
    FillGrid();
}

void CSubSystemCableRelationDlg::OnDelete()
{
    const int row = m_grid.selectedCellRange().minRow;
    const int code = SelectedSubSystemCode();
    // Rejects the heading, a missing selection and a missing sub-system before the user is asked.
    if (row <= 0 || row >= m_grid.rowCount() || code == 0)
        return;
    if (cad::MessageBox::show(L"确定要删除记录？", L"", cad::MessageBox::okCancel | cad::MessageBox::iconQuestion) !=
        kOk)
        return;
    const int cableId = static_cast<int>(m_grid.itemData(row, 0));
    // The database goes first: if the deletion fails, m_cables and the grid stay as they are.
    if (!CCableRelationDbUtil::DeleteRelation(cableId, code))
        return;
    // Removed by id, which does not rely on the row still matching a position in m_cables.
    std::erase_if(m_cables, [cableId](const CCable& cable) { return cable.CableID == cableId; });
    FillGrid();
}
