/*
 * Edits a list of material names in a grid of one column. While the dialog is open the grid holds
 * the working state: adding and deleting change only the grid, and the vector is filled again from
 * it on saving. Row 0 is the header, so entry i of the list stands in row i + 1.
 */
#include "plan/wiring/CEditPipeMaterialListDlg.h"

#include "appcommon/CCablePipeUtil.h"

#include "common/base/CGridCtrlUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kPipeMaterialListGrid = 345;

} // namespace

CEditPipeMaterialListDlg::CEditPipeMaterialListDlg(cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent),
      // Replaced by the file's lines when the dialog opens.
      m_materials{L"G 钢管",           L"CP 鲁利卡金属套管",   L"CT 桥架",
                  L"FPC 聚氯乙烯半硬质电线管", L"PC 聚氯乙烯硬质电线管", L"PC 硬质难燃PVC电线管",
                  L"PCL 塑料线夹",     L"PL 磁线夹",           L"PR 塑料线槽",
                  L"K 磁瓶磁柱",       L"KPC 塑料波纹电线管",  L"RC 水煤气管",
                  L"SC 普通碳素钢电线套管", L"SR 刚线槽",       L"TC 电线管",
                  L"金属软管"}
{
    bindClicked(200, [this] { OnAdd(); });
    bindClicked(346, [this] { OnDelete(); });
}

CEditPipeMaterialListDlg::~CEditPipeMaterialListDlg() = default;

bool CEditPipeMaterialListDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Drops the constructor's names so that they cannot mix with the loaded ones; if nothing is
    // loaded, the grid opens with its header alone.
    m_materials.clear();
    CCablePipeUtil::LoadPipeMaterials(m_materials);
    CGridCtrlUtil::InitGridHeader({L"护管材料"}, m_grid, 1, false);
    CGridCtrlUtil::SetGridProperty(m_grid);
    // One row more for the header: 16 materials take 17 rows, the first of them in row 1.
    m_grid.setRowCount(static_cast<int>(m_materials.size()) + 1);
    for (int i = 0; i < static_cast<int>(m_materials.size()); ++i)
        m_grid.setItemText(i + 1, 0, m_materials[i]);
    m_grid.autoSizeColumns();
    return true;
}

void CEditPipeMaterialListDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kPipeMaterialListGrid, m_grid); }

bool CEditPipeMaterialListDlg::onKeepFocus() { return true; }

void CEditPipeMaterialListDlg::OnAdd() { CGridCtrlUtil::InsertRow(m_grid, L"", -1); }

void CEditPipeMaterialListDlg::OnDelete()
{
    if (cad::MessageBox::show(L"确定要删除吗？", L"", cad::MessageBox::yesNo | cad::MessageBox::iconQuestion) ==
        kYes)
        CGridCtrlUtil::DeleteRows(m_grid);
}

void CEditPipeMaterialListDlg::onOK()
{
    m_materials.clear();
    // Starts at 1 to leave the header out.
    for (int row = 1; row < m_grid.rowCount(); ++row)
        m_materials.push_back(m_grid.itemText(row, 0));
    CCablePipeUtil::SavePipeMaterials(m_materials);
}
