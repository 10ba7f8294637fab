#include "plan/library/CSelectSBCLDlg.h"

#include "appcommon/CEditDialogUtil.h"
#include "appcommon/CStringUtility.h"
#include "appcommon/projectdb/CSBCLDbUtil.h"

#include "common/base/CGridCtrlUtil.h"
#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kSBCLFilterEdit = 646;
constexpr int kSBCLFilterButton = 647;
constexpr int kSBCLGrid = 247;

} // namespace

CSelectSBCLDlg::CSelectSBCLDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kSBCLFilterButton, [this] { Filter(); });
    bind(kSBCLFilterEdit, cad::UiEvent::changed, [this](cad::Notification&) { Filter(); });
    bind(kSBCLGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { onOK(); });
}

CSelectSBCLDlg::~CSelectSBCLDlg() = default;

void CSelectSBCLDlg::GetSelectedSBCL(CSBCL& sbcl) const
{
    if (m_nChosen >= 0 && m_nChosen < static_cast<int>(m_shown.size()))
        sbcl = m_shown[m_nChosen];
}

bool CSelectSBCLDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_grid.setEditable(false);
    CGridCtrlUtil::InitGridHeader({L"序号", L"名称", L"规格", L"单位", L"公式", L"备注"}, m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    CSBCLDbUtil::GetAllSBCLs(m_sbcls);
    updateData(false);
    ShowFiltered();
    return true;
}

void CSelectSBCLDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kSBCLGrid, m_grid);
    dx.text(kSBCLFilterEdit, m_strFilter);
}

void CSelectSBCLDlg::Filter()
{
    if (updateData(true))
        ShowFiltered();
}

void CSelectSBCLDlg::ShowFiltered()
{
    const std::wstring strFilter = CStringUtil::TrimRight(m_strFilter);
    m_shown.clear();
    for (const CSBCL& sbcl : m_sbcls)
        if (strFilter.empty() || CStringUtility::FindNoCase(sbcl.Name, strFilter) >= 0)
            m_shown.push_back(sbcl);
    FillSBCLGrid();
}

void CSelectSBCLDlg::FillSBCLGrid()
{
    m_grid.setRowCount(static_cast<int>(m_shown.size()) + 1);
    for (int i = 0; i < static_cast<int>(m_shown.size()); ++i) {
        const CSBCL& sbcl = m_shown[i];
        const int row = i + 1;
        const std::wstring texts[] = {std::to_wstring(row), sbcl.Name, sbcl.Spec, sbcl.Unit, sbcl.Formula, sbcl.Remark};
        for (int c = 0; c < 6; ++c)
            m_grid.setItemText(row, c, texts[c]);
        m_grid.setItemData(row, 0, static_cast<std::uintptr_t>(sbcl.SBCLID));
    }
    m_grid.autoSize();
}

void CSelectSBCLDlg::onOK()
{
    m_nChosen = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    if (m_nChosen < 0 || m_nChosen >= static_cast<int>(m_shown.size())) {
        cad::MessageBox::show(L"请选择设备材料!");
        return;
    }
    endDialog(kOk);
}

bool CSelectSBCLDlg::onKeepFocus() { return true; }
