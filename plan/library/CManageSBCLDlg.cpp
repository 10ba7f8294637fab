/*
 * Shows the material categories in a tree and the materials of the selected one in a grid, and
 * stores each confirmed change directly. FillGrid reads the category from the tree and redraws the
 * grid from the database, and the handlers call it after their write. Edit and delete get the
 * material's ID from the selected grid row, whereas add takes its category from the tree. The
 * category buttons go to a shared helper that works on the same tree.
 */
#include "plan/library/CManageSBCLDlg.h"

#include "plan/library/CAddEditSBCLDlg.h"
#include "plan/library/CCatalogGridUtil.h"
#include "plan/shell/CSBCLGridUtil.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CSBCLDbUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <vector>

namespace {

constexpr int kSbclCatalogTree = 472;
constexpr int kSbclManageGrid = 247;

} // namespace

CManageSBCLDlg::CManageSBCLDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    // The grid follows the tree selection, and a double click on the grid does the same as the
    // edit button.
    bind(kSbclCatalogTree, cad::UiEvent::selChanged, [this](cad::Notification&) { FillGrid(); });
    bind(kSbclManageGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { OnEditSBCL(); });
    bindClicked(374, [this] { m_catalogs.Add(m_tree); });
    bindClicked(430, [this] { m_catalogs.Edit(m_tree); });
    bindClicked(375, [this] { m_catalogs.Delete(m_tree); });
    bindClicked(372, [this] { OnAddSBCL(); });
    bindClicked(429, [this] { OnEditSBCL(); });
    bindClicked(373, [this] { OnDeleteSBCL(); });
}

CManageSBCLDlg::~CManageSBCLDlg() = default;

bool CManageSBCLDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    for (int icon : {267, 268, 264, 266})
        m_images.addResource(icon);
    m_tree.setImageList(&m_images);
    m_catalogs.Fill(m_tree);
    CSBCLGridUtil::InitGrid(m_grid);
    // With the root selected, the dialog opens with the materials of all categories; the tree must
    // be filled before this.
    m_tree.selectItem(m_tree.rootItem());
    FillGrid();
    return true;
}

void CManageSBCLDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kSbclCatalogTree, m_tree);
    dx.control(kSbclManageGrid, m_grid);
}

bool CManageSBCLDlg::onKeepFocus() { return true; }

void CManageSBCLDlg::FillGrid()
{
    const int catalogId = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    CSBCLGridUtil::FillGrid(m_grid, CCatalogGridUtil::ItemsOfCatalog<CSBCL>(catalogId, CSBCLDbUtil::GetSBCLsOfCatalog,
                                                                           CSBCLDbUtil::GetAllSBCLs));
}

void CManageSBCLDlg::OnAddSBCL()
{
    const int catalogId = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    // The root is no category a material can be stored in, so the user has to pick a real one
    // first.
    if (catalogId <= 0) {
        cad::MessageBox::show(L"请选择合理分类");
        return;
    }
    CAddEditSBCLDlg dialog;
    if (dialog.doModal() != kOk)
        return;
    CSBCL sbcl;
    dialog.GetSBCL(sbcl);
    // Set after GetSBCL so that the dialog's record cannot replace the category taken from the
    // tree.
    sbcl.SbclCatalogID = catalogId;
    CSBCLDbUtil::InsertSBCL(sbcl);
    FillGrid();
}

void CManageSBCLDlg::OnEditSBCL()
{
    CSBCL sbcl;
    if (!CSBCLDbUtil::GetSBCLById(CCatalogGridUtil::SelectedItemId(m_grid), sbcl))
        return;
    CAddEditSBCLDlg dialog;
    dialog.SetSBCL(sbcl);
    if (dialog.doModal() != kOk)
        return;
    // Writes into the record loaded above, so a field that the dialog does not set keeps its
    // stored value for the update.
    dialog.GetSBCL(sbcl);
    CSBCLDbUtil::UpdateSBCL(sbcl);
    FillGrid();
}

void CManageSBCLDlg::OnDeleteSBCL()
{
    const int sbclId = CCatalogGridUtil::SelectedItemId(m_grid);
    // Without a selected material it ends before the user is asked to confirm.
    if (sbclId <= 0)
        return;
    if (cad::MessageBox::show(L"确认删除指定数据，删除后不可恢复?", L"", cad::MessageBox::yesNo) != kYes)
        return;
    if (CSBCLDbUtil::DeleteSBCL(sbclId))
        FillGrid();
}
