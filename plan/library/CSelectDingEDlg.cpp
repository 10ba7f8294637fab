/*
 * Picks one pricing norm from a grid that follows the selected category and the filter text.
 * m_dingEs holds the norms loaded for the category, and m_shown the part of them that passes the
 * filter and fills the grid. The chosen index refers to m_shown, so the two must be refreshed
 * together with the grid.
 */
#include "plan/library/CSelectDingEDlg.h"

#include "plan/library/CDingECatalogDbUtil.h"
#include "plan/shell/CDingEGridUtil.h"

#include "appcommon/CEditDialogUtil.h"
#include "appcommon/CStringUtility.h"
#include "appcommon/projectdb/CDingEDbUtil.h"

#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kDingETree = 207;
constexpr int kDingEFilterEdit = 646;
constexpr int kDingEFilterButton = 647;
constexpr int kDingEGrid = 247;

// One matching field is enough, and case is ignored. FindNoCase returns a position, so 0, a match
// at the very start, counts as a hit.
bool DingEMatches(const CDingE& dingE, const std::wstring& strFilter)
{
    return CStringUtility::FindNoCase(dingE.Number, strFilter) >= 0 ||
           CStringUtility::FindNoCase(dingE.Name, strFilter) >= 0 ||
           CStringUtility::FindNoCase(dingE.Spec, strFilter) >= 0;
}

} // namespace

CSelectDingEDlg::CSelectDingEDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kDingETree, cad::UiEvent::selChanged, [this](cad::Notification&) { Filter(); });
    bind(kDingEFilterEdit, cad::UiEvent::changed, [this](cad::Notification&) { Filter(); });
    // A double click takes the same path as OK, including its check for a valid row.
    bind(kDingEGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { onOK(); });
    bindClicked(kDingEFilterButton, [] {});
}

CSelectDingEDlg::~CSelectDingEDlg() = default;

// Without a valid choice the caller's object is left untouched, so it should be initialised
// beforehand.
void CSelectDingEDlg::GetSelectedDingE(CDingE& dingE) const
{
    if (m_nChosen >= 0 && m_nChosen < static_cast<int>(m_shown.size()))
        dingE = m_shown[m_nChosen];
}

bool CSelectDingEDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_images.addResource(267);
    m_images.addResource(268);
    m_tree.setImageList(&m_images);
    CDingECatalogDbUtil::FillCatalogTree(&m_tree);
    CDingEGridUtil::InitGrid(m_grid);
    CDingEDbUtil::GetAllDingEs(m_dingEs);
    // The dialog opens with all norms, before any category or filter narrows them.
    m_shown = m_dingEs;
    CDingEGridUtil::FillGrid(m_grid, m_shown);
    return true;
}

void CSelectDingEDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDingETree, m_tree);
    dx.control(kDingEGrid, m_grid);
    dx.text(kDingEFilterEdit, m_strFilter);
}

void CSelectDingEDlg::Filter()
{
    // Brings the typed text into m_strFilter; if the transfer fails, the present list stays.
    if (!updateData(true))
        return;
    // A positive id loads that category and 0 loads all norms; a negative one keeps the norms
    // loaded last and only applies the filter again.
    const int nCatalog = CDingECatalogDbUtil::GetSelectedCatalogId(&m_tree);
    if (nCatalog > 0)
        CDingEDbUtil::GetDingEsOfCatalog(nCatalog, m_dingEs);
    else if (nCatalog == 0)
        CDingEDbUtil::GetAllDingEs(m_dingEs);
    // Text trimmed at the right, so a blank typed after a word does not empty the list. An empty
    // filter lets every norm through.
    const std::wstring strFilter = CStringUtil::TrimRight(m_strFilter);
    m_shown.clear();
    for (const CDingE& dingE : m_dingEs)
        if (strFilter.empty() || DingEMatches(dingE, strFilter))
            m_shown.push_back(dingE);
    CDingEGridUtil::FillGrid(m_grid, m_shown);
}

void CSelectDingEDlg::onOK()
{
    m_nChosen = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    // The index is checked against the filtered list, since that is what the rows show. A failed
    // check leaves the dialog open.
    if (m_nChosen < 0 || m_nChosen >= static_cast<int>(m_shown.size())) {
        cad::MessageBox::show(L"请选择定额!");
        return;
    }
    endDialog(kOk);
}

bool CSelectDingEDlg::onKeepFocus() { return true; }
