/*
 * Gives the shared picker the sub-system names of the statistics order; the merge flag and
 * material types that GetSequence also fills are dropped here.
 */
#include "main/tables/CSelectSubSystemDlg.h"

#include "main/shell/CStatSequenceUtil.h"

CSelectSubSystemDlg::CSelectSubSystemDlg(cad::Dialog* pParent)
    : CSequencePickerDlg(IDD, 270, L"确定将子系统名称置为空?", pParent)
{
}

CSelectSubSystemDlg::~CSelectSubSystemDlg() = default;

std::vector<std::wstring> CSelectSubSystemDlg::Entries() const
{
    bool bMerge = false;
    std::vector<std::wstring> subSystems, materials;
    CStatSequenceUtil::GetSequence(bMerge, subSystems, materials);
    return subSystems;
}
