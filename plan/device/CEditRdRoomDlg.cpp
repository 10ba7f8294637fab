#include "plan/device/CEditRdRoomDlg.h"

CEditRdRoomDlg::CEditRdRoomDlg(cad::Dialog* pParent) : CNamedTextDlg(IDD, pParent) {}

CEditRdRoomDlg::~CEditRdRoomDlg() = default;

void CEditRdRoomDlg::SetProperties(const std::wstring& strName, const cad::ObjectId& textStyleId, double dTextHeight,
                                   double dWidthFactor)
{
    m_strName = strName;
    m_textStyleId = textStyleId;
    m_dTextHeight = dTextHeight;
    m_dWidthFactor = dWidthFactor;
}

void CEditRdRoomDlg::GetRoomData(std::wstring& strName, cad::ObjectId& textStyleId, double& dTextHeight,
                                 double& dWidthFactor) const
{
    const CNamedText room = GetProperties();
    strName = room.Name;
    textStyleId = room.TextStyleId;
    dTextHeight = room.TextHeight;
    dWidthFactor = room.WidthFactor;
}
