#pragma once

#include "plan/device/CNamedTextDlg.h"

// The name of one room and how it is written (dialog 332).
class CEditRdRoomDlg : public CNamedTextDlg {
public:
    static constexpr int IDD = 332;

    explicit CEditRdRoomDlg(cad::Dialog* pParent = nullptr);
    ~CEditRdRoomDlg() override;

    void SetProperties(const std::wstring& strName, const cad::ObjectId& textStyleId, double dTextHeight,
                       double dWidthFactor);
    CNamedText GetProperties() const { return NamedText(); }
    // The same four values as the double-click handler of rooms hands them
    // over and takes them back.
    void SetRoomData(const std::wstring& strName, const cad::ObjectId& textStyleId, double dTextHeight,
                     double dWidthFactor)
    {
        SetProperties(strName, textStyleId, dTextHeight, dWidthFactor);
    }
    void GetRoomData(std::wstring& strName, cad::ObjectId& textStyleId, double& dTextHeight,
                     double& dWidthFactor) const;
};
