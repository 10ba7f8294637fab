/*
 * Shows the pricing-norm categories as a tree and returns the id of the one confirmed.
 * m_nCatalogId is the preselection on opening and the result after OK, so cancelling leaves the
 * caller's value in place.
 */
#include "plan/library/CSelectDingECatalogDlg.h"

#include "plan/library/CDingECatalogDbUtil.h"

#include "common/base/CTreeCtrlUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

CSelectDingECatalogDlg::CSelectDingECatalogDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CSelectDingECatalogDlg::~CSelectDingECatalogDlg() = default;

bool CSelectDingECatalogDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_images.addResource(267);
    m_images.addResource(268);
    // The tree is given a pointer to the list, which is therefore a member and not a local of this
    // method.
    m_tree.setImageList(&m_images);
    CDingECatalogDbUtil::FillCatalogTree(&m_tree);
    cad::TreeItem item = cad::TreeView::kRoot;
    // An id that is not in the tree leaves the selection alone.
    if (CTreeCtrlUtil::FindNodeById(m_tree, m_nCatalogId, item)) {
        CTreeCtrlUtil::ExpandNode(m_tree, item, true);
        m_tree.selectItem(item);
    }
    return true;
}

void CSelectDingECatalogDlg::doDataExchange(cad::DataExchange& dx) { dx.control(207, m_tree); }

void CSelectDingECatalogDlg::onOK()
{
    const int catalogId = CDingECatalogDbUtil::GetSelectedCatalogId(&m_tree);
    // The message leaves the dialog open and m_nCatalogId unchanged.
    if (catalogId == 0) {
        cad::MessageBox::show(L"请选择合理分类");
        return;
    }
    m_nCatalogId = catalogId;
    endDialog(kOk);
}

bool CSelectDingECatalogDlg::onKeepFocus() { return true; }
