/*
 * Hands the shared name dialog its resource number, its edit title and the message about an empty
 * name.
 */
#include "userblock/CAddEditUserBlockDlg.h"

CAddEditUserBlockDlg::CAddEditUserBlockDlg(cad::Dialog* pParent)
    : CUserBlockNameDlg(IDD, L"编辑图块", L"名称不能为空.", pParent)
{
}

CAddEditUserBlockDlg::~CAddEditUserBlockDlg() = default;
