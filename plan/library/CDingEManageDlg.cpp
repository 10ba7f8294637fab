/*
 * Connects the category tree, the grid of norms and the buttons to their handlers. A new tree
 * selection refills the grid. The handlers for norms ask the user through a modal dialog or
 * message box, write through CDingEDbUtil and refill the grid only when the write succeeded, so
 * the rows are read back from the database. Category changes are left to m_catalogs, which works
 * on the tree.
 */
#include "plan/library/CDingEManageDlg.h"

#include "plan/library/CAddEditDingEDlg.h"
#include "plan/library/CCatalogGridUtil.h"
#include "plan/library/CDingECatalogDbUtil.h"
#include "plan/library/CSelectDingECatalogDlg.h"
#include "plan/shell/CDingEGridUtil.h"

#include "appcommon/projectdb/CDingEDbUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

// These ids serve twice, for the event bindings in the constructor and for attaching the members
// in doDataExchange, and must match the dialog resource.
constexpr int kDingECatalogTree = 207;
constexpr int kDingEManageGrid = 247;

} // namespace

CDingEManageDlg::CDingEManageDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kDingECatalogTree, cad::UiEvent::selChanged, [this](cad::Notification&) { FillGrid(); });
    bind(kDingEManageGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { OnEditDingE(); });
    bindClicked(374, [this] { m_catalogs.Add(m_tree); });
    bindClicked(430, [this] { m_catalogs.Edit(m_tree); });
    bindClicked(375, [this] { m_catalogs.Delete(m_tree); });
    bindClicked(372, [this] { OnAddDingE(); });
    bindClicked(429, [this] { OnEditDingE(); });
    bindClicked(431, [this] { OnMoveDingE(); });
    bindClicked(373, [this] { OnDeleteDingE(); });
}

CDingEManageDlg::~CDingEManageDlg() = default;

bool CDingEManageDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_images.addResource(267);
    m_images.addResource(268);
    m_tree.setImageList(&m_images);
    // The tree is filled and the grid set up before FillGrid, which reads the tree's selection and
    // writes into the prepared grid.
    m_catalogs.Fill(m_tree);
    CDingEGridUtil::InitGrid(m_grid);
    FillGrid();
    return true;
}

void CDingEManageDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDingECatalogTree, m_tree);
    dx.control(kDingEManageGrid, m_grid);
}

bool CDingEManageDlg::onKeepFocus() { return true; }

void CDingEManageDlg::FillGrid()
{
    const int catalogId = CDingECatalogDbUtil::GetSelectedCatalogId(&m_tree);
    // Both queries are handed over because the root stands for all norms, while other categories
    // list their own.
    CDingEGridUtil::FillGrid(m_grid, CCatalogGridUtil::ItemsOfCatalog<CDingE>(
                                         catalogId, CDingEDbUtil::GetDingEsOfCatalog, CDingEDbUtil::GetAllDingEs));
}

void CDingEManageDlg::OnAddDingE()
{
    const int catalogId = CDingECatalogDbUtil::GetSelectedCatalogId(&m_tree);
    // An id of 0 or less names no category to store a norm under, so the user is told before the
    // input dialog opens.
    if (catalogId <= 0) {
        cad::MessageBox::show(L"请选择合理分类");
        return;
    }
    CAddEditDingEDlg dialog;
    dialog.SetIsAdd(1);
    if (dialog.doModal() != kOk)
        return;
    CDingE dingE;
    dialog.GetDingE(dingE);
    // Set after GetDingE, so the category selected in the tree holds whatever the dialog returned.
    dingE.DingECatalogID = catalogId;
    if (CDingEDbUtil::InsertDingE(dingE) > 0)
        FillGrid();
}

void CDingEManageDlg::OnEditDingE()
{
    CDingE dingE;
    // The norm is read from the database, not from the grid's cells, so the dialog starts from the
    // stored values. Without a readable norm the command ends silently.
    if (!CDingEDbUtil::GetDingEById(CCatalogGridUtil::SelectedItemId(m_grid), dingE))
        return;
    CAddEditDingEDlg dialog;
    dialog.SetIsAdd(0);
    dialog.SetDingE(dingE);
    if (dialog.doModal() != kOk)
        return;
    dialog.GetDingE(dingE);
    if (CDingEDbUtil::UpdateDingE(dingE))
        FillGrid();
}

void CDingEManageDlg::OnDeleteDingE()
{
    const int dingEId = CCatalogGridUtil::SelectedItemId(m_grid);
    // Checked before the question, so the user is not asked to confirm a deletion when no norm is
    // selected.
    if (dingEId <= 0)
        return;
    if (cad::MessageBox::show(L"确定要删除记录?", L"", cad::MessageBox::okCancel | cad::MessageBox::iconQuestion) !=
        kOk)
        return;
    if (CDingEDbUtil::DeleteDingE(dingEId))
        FillGrid();
}

void CDingEManageDlg::OnMoveDingE()
{
    CDingE dingE;
    if (!CDingEDbUtil::GetDingEById(CCatalogGridUtil::SelectedItemId(m_grid), dingE))
        return;
    CSelectDingECatalogDlg picker;
    picker.SetCatalogId(dingE.DingECatalogID);
    if (picker.doModal() != kOk)
        return;
    // Only the norm's id and its new category are passed. The grid is refilled for the category
    // still selected in the tree, so the moved norm may drop out of view.
    if (CDingEDbUtil::SetDingECatalog(dingE.DingEID, picker.GetCatalogId()))
        FillGrid();
}
