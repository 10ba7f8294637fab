#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ImageList.h"
#include "host/ui/TreeView.h"

#include <optional>
#include <vector>

// "选择机柜设备" (329): one library device that is not a terminal device,
// browsed by category, for a cabinet.
class CSelectJiGuiDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 329;

    explicit CSelectJiGuiDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CSelectJiGuiDeviceDlg() override;

    // After OK: true with the device as the library holds it now; false,
    // the record untouched, when no row was chosen or the library no longer
    // has the device (OK closes the dialog either way).
    bool GetSelectedDevice(CDevice& device) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }
    // The grid from the selected category and the chosen order.
    void FillDevices();

private:
    cad::TreeView m_tree;
    cad::ImageList m_images;
    cad::Grid m_grid;
    int m_nByLastUse = 1;
    std::optional<CDevice> m_chosen;
};
