/*
 * Picks one equipment material from a grid narrowed by a filter on the name. The materials are
 * loaded once on opening into m_sbcls; each filter change rebuilds m_shown and the grid from that
 * copy without asking the database again. The chosen index refers to m_shown.
 */
#include "plan/library/CSelectSBCLDlg.h"

#include "plan/shell/CSBCLGridUtil.h"

#include "appcommon/CEditDialogUtil.h"
#include "appcommon/CStringUtility.h"
#include "appcommon/projectdb/CSBCLDbUtil.h"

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

// Copies nothing unless onOK has stored a valid index, so the caller's object then keeps its
// content.
void CSelectSBCLDlg::GetSelectedSBCL(CSBCL& sbcl) const
{
    if (m_nChosen >= 0 && m_nChosen < static_cast<int>(m_shown.size()))
        sbcl = m_shown[m_nChosen];
}

bool CSelectSBCLDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CSBCLGridUtil::InitGrid(m_grid);
    CSBCLDbUtil::GetAllSBCLs(m_sbcls);
    // Puts a filter preset by the caller into the edit. ShowFiltered then works from the member,
    // so the first list is already narrowed.
    updateData(false);
    ShowFiltered();
    return true;
}

void CSelectSBCLDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kSBCLGrid, m_grid);
    dx.text(kSBCLFilterEdit, m_strFilter);
}

// Reads the edit before filtering; onInitDialog calls ShowFiltered directly because there the
// member, not the edit, holds the valid text.
void CSelectSBCLDlg::Filter()
{
    if (updateData(true))
        ShowFiltered();
}

void CSelectSBCLDlg::ShowFiltered()
{
    const std::wstring strFilter = CStringUtil::TrimRight(m_strFilter);
    m_shown.clear();
    // m_sbcls stays whole, so shortening the filter brings materials back.
    for (const CSBCL& sbcl : m_sbcls)
        if (strFilter.empty() || CStringUtility::FindNoCase(sbcl.Name, strFilter) >= 0)
            m_shown.push_back(sbcl);
    CSBCLGridUtil::FillGrid(m_grid, m_shown);
}

void CSelectSBCLDlg::onOK()
{
    m_nChosen = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    // The row index must fall within the filtered list; otherwise the message appears and the
    // dialog stays open.
    if (m_nChosen < 0 || m_nChosen >= static_cast<int>(m_shown.size())) {
        cad::MessageBox::show(L"请选择设备材料!");
        return;
    }
    endDialog(kOk);
}

bool CSelectSBCLDlg::onKeepFocus() { return true; }
