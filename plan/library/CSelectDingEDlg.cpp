#include "plan/library/CSelectDingEDlg.h"

#include "plan/library/CDingECatalogDbUtil.h"

#include "appcommon/CEditDialogUtil.h"
#include "appcommon/CStringUtility.h"
#include "appcommon/projectdb/CDingEDbUtil.h"

#include "common/base/CGridCtrlUtil.h"
#include "common/base/CStringUtil.h"

#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kDingETree = 207;
constexpr int kDingEFilterEdit = 646;
constexpr int kDingEFilterButton = 647;
constexpr int kDingEGrid = 247;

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
    bind(kDingEGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { onOK(); });
    bindClicked(kDingEFilterButton, [] {});
}

CSelectDingEDlg::~CSelectDingEDlg() = default;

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
    m_grid.setEditable(false);
    CGridCtrlUtil::InitGridHeader({L"序号", L"编号", L"名称", L"规格", L"单位", L"价格", L"备注"}, m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    CDingEDbUtil::GetAllDingEs(m_dingEs);
    m_shown = m_dingEs;
    FillDingEGrid();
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
    if (!updateData(true))
        return;
    const int nCatalog = CDingECatalogDbUtil::GetSelectedCatalogId(&m_tree);
    if (nCatalog > 0)
        CDingEDbUtil::GetDingEsOfCatalog(nCatalog, m_dingEs);
    else if (nCatalog == 0)
        CDingEDbUtil::GetAllDingEs(m_dingEs);
    const std::wstring strFilter = CStringUtil::TrimRight(m_strFilter);
    m_shown.clear();
    for (const CDingE& dingE : m_dingEs)
        if (strFilter.empty() || DingEMatches(dingE, strFilter))
            m_shown.push_back(dingE);
    FillDingEGrid();
}

void CSelectDingEDlg::FillDingEGrid()
{
    m_grid.setRowCount(static_cast<int>(m_shown.size()) + 1);
    for (int i = 0; i < static_cast<int>(m_shown.size()); ++i) {
        const CDingE& dingE = m_shown[i];
        const int row = i + 1;
        const std::wstring texts[] = {std::to_wstring(row), dingE.Number, dingE.Name, dingE.Spec,
                                      dingE.Unit,           cad::format(L"%.2f", dingE.Price), dingE.Remark};
        for (int c = 0; c < 7; ++c)
            m_grid.setItemText(row, c, texts[c]);
        m_grid.setItemData(row, 0, static_cast<std::uintptr_t>(dingE.DingEID));
    }
    m_grid.autoSize();
}

void CSelectDingEDlg::onOK()
{
    m_nChosen = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    if (m_nChosen < 0 || m_nChosen >= static_cast<int>(m_shown.size())) {
        cad::MessageBox::show(L"请选择定额!");
        return;
    }
    endDialog(kOk);
}

bool CSelectDingEDlg::onKeepFocus() { return true; }
