#pragma once

#include "plan/device/CNamedTextDlg.h"

// The name of one room and how it is written (dialog 332).
class CEditRdRoomDlg : public CNamedTextDlg {
public:
    static constexpr int IDD = 332;

    explicit CEditRdRoomDlg(cad::Dialog* pParent = nullptr);
    ~CEditRdRoomDlg() override;

    // The name, the text style, the text height and the width factor, in and
    // out in this order.
    void SetProperties(const std::wstring& strName, const cad::ObjectId& textStyleId, double dTextHeight,
                       double dWidthFactor)
    {
        SetNamedText(strName, textStyleId, dTextHeight, dWidthFactor);
    }
    void GetProperties(std::wstring& strName, cad::ObjectId& textStyleId, double& dTextHeight,
                       double& dWidthFactor) const
    {
        GetNamedText(strName, textStyleId, dTextHeight, dWidthFactor);
    }
    // The same four values as the double-click handler of rooms hands them
    // over and takes them back.
    void SetRoomData(const std::wstring& strName, const cad::ObjectId& textStyleId, double dTextHeight,
                     double dWidthFactor)
    {
        SetProperties(strName, textStyleId, dTextHeight, dWidthFactor);
    }
    void GetRoomData(std::wstring& strName, cad::ObjectId& textStyleId, double& dTextHeight,
                     double& dWidthFactor) const
    {
        GetProperties(strName, textStyleId, dTextHeight, dWidthFactor);
    }
};
