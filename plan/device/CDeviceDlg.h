#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

// The record of one placed device (dialog 234): name, elevation, spec,
// unit, remark, device type and the additional properties. Category and
// number are shown only.
class CDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 234;

    explicit CDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CDeviceDlg() override;

    void SetDevice(const CDevice& device) { m_device = device; }
    void GetDevice(CDevice& device) const { device = m_device; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    void OnAddProperty();
    void OnDeleteProperty();

    CDevice m_device;
    std::wstring m_strCatalog;
    std::wstring m_strName;
    double m_dElevation = 0.0;
    std::wstring m_strSpec;
    std::wstring m_strUnit;
    std::wstring m_strRemark;
    std::wstring m_strNumber;
    cad::ComboBox m_typeCombo;
    cad::Grid m_propertyGrid;
};
