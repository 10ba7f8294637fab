#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceCableRelation.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

// "设备线缆类型关系" (310): one cable type of a library device: the cable,
// how many, towards which device type; both lists are those of the
// device's sub-system. Nothing reaches the database here.
class CDeviceCableRelationDlg : public cad::Dialog {
public:
    static constexpr int IDD = 310;

    explicit CDeviceCableRelationDlg(cad::Dialog* pParent = nullptr);
    ~CDeviceCableRelationDlg() override;

    // A new relation of the device.
    void SetDevice(const CDevice& device) { m_device = device; }
    void SetRelation(const CDeviceCableRelation& relation, const CDevice& device);
    const CDeviceCableRelation& GetRelation() const { return m_relation; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

private:
    void FillDeviceTypes();
    void FillCables();

    CDeviceCableRelation m_relation;
    CDevice m_device;
    int m_nCableCount = 1;
    cad::ComboBox m_deviceTypes;
    cad::ComboBox m_cables;
};
