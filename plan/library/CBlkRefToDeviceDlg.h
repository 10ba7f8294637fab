#pragma once

#include "appcommon/projectdb/CDeviceCatalog.h"

#include "appcommon/projectdb/CDevice.h"

#include "common/base/CGsPreviewCtrl.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// "块参照转换成前端设备" (251): the device record that BlockRefToDevice gives
// the converted references, taken from a library device of a category and
// edited; the library itself is only read.
class CBlkRefToDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 251;

    explicit CBlkRefToDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CBlkRefToDeviceDlg() override;

    // After OK: the record and the library symbol file of its DeviceID.
    void GetDevice(std::wstring& blockFile, CDevice& device) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    void OnCatalogChanged();
    void OnDeviceSelected();
    // The category of the combo's selection; false without one.
    bool SelectedCatalog(CDeviceCatalog& catalog) const;
    // The first failed check's message; empty when the values pass.
    std::wstring CheckValues() const;
    void TakeValues();

    CDevice m_device;
    std::vector<CDeviceCatalog> m_catalogs;
    cad::ComboBox m_catalogCombo;
    cad::ComboBox m_typeCombo;
    cad::Grid m_deviceGrid;
    cad::Grid m_propertyGrid;
    CGsPreviewCtrl m_preview;
    std::wstring m_strName;
    std::wstring m_strMaterialName;
    double m_dElevation = 0.0;
    std::wstring m_strSpec;
    std::wstring m_strUnit = L"个";
    std::wstring m_strRemark;
    std::wstring m_strPrefix;
};
