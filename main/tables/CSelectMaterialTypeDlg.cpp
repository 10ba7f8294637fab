/*
 * Gives the shared picker the material types of the statistics order; GetSequence also fills a
 * merge flag and the sub-system names, which are dropped here.
 */
#include "main/tables/CSelectMaterialTypeDlg.h"

#include "main/shell/CStatSequenceUtil.h"

CSelectMaterialTypeDlg::CSelectMaterialTypeDlg(cad::Dialog* pParent)
    : CSequencePickerDlg(IDD, 271, L"确定将材料类型置为空?", pParent)
{
}

CSelectMaterialTypeDlg::~CSelectMaterialTypeDlg() = default;

std::vector<std::wstring> CSelectMaterialTypeDlg::Entries() const
{
    bool bMerge = false;
    std::vector<std::wstring> subSystems, materials;
    CStatSequenceUtil::GetSequence(bMerge, subSystems, materials);
    return materials;
}
