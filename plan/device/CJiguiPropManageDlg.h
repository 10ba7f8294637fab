#pragma once

#include "plan/device/CNamedTextDlg.h"

// The properties of one cabinet (dialog 2258): name, size, unit, remark,
// rack number and how its name is written.
class CJiguiPropManageDlg : public CNamedTextDlg {
public:
    static constexpr int IDD = 2258;

    explicit CJiguiPropManageDlg(cad::Dialog* pParent = nullptr);
    ~CJiguiPropManageDlg() override;

    // The name, the size, the unit, the remark, the rack number, the text
    // style, the text height and the width factor, in and out in this order.
    void SetProperties(const std::wstring& strName, const std::wstring& strSpec, const std::wstring& strUnit,
                       const std::wstring& strRemark, const std::wstring& strRackNumber,
                       const cad::ObjectId& textStyleId, double dTextHeight, double dWidthFactor);
    void GetProperties(std::wstring& strName, std::wstring& strSpec, std::wstring& strUnit, std::wstring& strRemark,
                       std::wstring& strRackNumber, cad::ObjectId& textStyleId, double& dTextHeight,
                       double& dWidthFactor) const;
    // The same eight values as the double-click handler of cabinets hands
    // them over and takes them back.
    void SetCabinetData(const std::wstring& strName, const std::wstring& strSpec, const std::wstring& strUnit,
                        const std::wstring& strRemark, const std::wstring& strRackNumber,
                        const cad::ObjectId& textStyleId, double dTextHeight, double dWidthFactor)
    {
        SetProperties(strName, strSpec, strUnit, strRemark, strRackNumber, textStyleId, dTextHeight, dWidthFactor);
    }
    void GetCabinetData(std::wstring& strName, std::wstring& strSpec, std::wstring& strUnit, std::wstring& strRemark,
                        std::wstring& strRackNumber, cad::ObjectId& textStyleId, double& dTextHeight,
                        double& dWidthFactor) const
    {
        GetProperties(strName, strSpec, strUnit, strRemark, strRackNumber, textStyleId, dTextHeight, dWidthFactor);
    }

    void doDataExchange(cad::DataExchange& dx) override;

protected:
    bool CheckDetails() override;

private:
    std::wstring m_strSpec;
    std::wstring m_strUnit = L"个";
    std::wstring m_strRemark;
    std::wstring m_strRackNumber;
};
