#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <vector>

// The device entry picker (dialog 339): one row per device an entity
// holds; the caller gets the index of the row chosen.
class CSelectRdDeviceEntItemDlg : public cad::Dialog {
public:
    static constexpr int IDD = 339;

    explicit CSelectRdDeviceEntItemDlg(cad::Dialog* pParent = nullptr);
    ~CSelectRdDeviceEntItemDlg() override;

    void SetDevices(const std::vector<CDevice>& devices) { m_devices = devices; }
    // After OK: the 0-based position of the chosen device in the list.
    int GetSelectedIndex() const { return m_nSelectedIndex; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    std::vector<CDevice> m_devices;
    int m_nSelectedIndex = -1;
    cad::Grid m_grid;
};
