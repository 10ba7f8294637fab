/*
 * Sets up the name dialog for editing a library category, with its own title and prompt, and
 * exchanges the parent name before the base class exchanges its data.
 */
#include "userblock/CAddEditUserBlockCatalogDlg.h"

#include "host/ui/DataExchange.h"

namespace {

constexpr int kUserBlockParentText = 541;

} // namespace

CAddEditUserBlockCatalogDlg::CAddEditUserBlockCatalogDlg(cad::Dialog* pParent)
    : CUserBlockNameDlg(IDD, L"编辑图库分类", L"请输入分类名称.", pParent)
{
}

CAddEditUserBlockCatalogDlg::~CAddEditUserBlockCatalogDlg() = default;

void CAddEditUserBlockCatalogDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kUserBlockParentText, m_strParentName);
    CUserBlockNameDlg::doDataExchange(dx);
}
