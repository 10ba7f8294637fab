#pragma once

#include "host/ui/Dialog.h"

#include <string>

class CDevice;
class CIniKeyTable;

// "块参照转换为设备" (335): the four values of a device made from block
// references without the library (BlockRefToDeviceSimple), offered again at
// the next run ([BlkRefToDeviceDlg1] of OstrelWeakCurrent.ini).
class CBlkRefToDeviceDlg1 : public cad::Dialog {
public:
    static constexpr int IDD = 335;

    explicit CBlkRefToDeviceDlg1(cad::Dialog* pParent = nullptr);
    ~CBlkRefToDeviceDlg1() override;

    // After OK: the four values.
    void GetDeviceInfo(std::wstring& name, std::wstring& spec, std::wstring& unit, std::wstring& remark) const;
    // After OK: a new device record of the four values, its material
    // named as the device.
    CDevice GetDevice() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    CIniKeyTable SettingKeys();

    std::wstring m_strName;
    std::wstring m_strSpec;
    std::wstring m_strUnit;
    std::wstring m_strRemark;
};
