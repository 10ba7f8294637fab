#pragma once

#include "plan/library/CDeviceCatalogProcedure.h"

#include "appcommon/projectdb/CDevice.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ImageList.h"
#include "host/ui/TreeView.h"

#include <string>
#include <vector>

// "设备管理" (255), the device library: the category tree on the left, the
// devices of the selected category and its sub-categories on the right
// (cabinet devices in blue), narrowed to front-end or cabinet devices.
class CDeviceManageDlg : public cad::Dialog {
public:
    static constexpr int IDD = 255;

    explicit CDeviceManageDlg(cad::Dialog* pParent = nullptr);
    ~CDeviceManageDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

    void FillDeviceGrid();
    void OnAddCatalog();
    void OnEditCatalog();
    void OnDeleteCatalog();
    void OnDeleteDevices();
    // The popups of "添加" (372) and "▼" (566), menu 286's first two.
    void OnAddMenu();
    void OnEditMenu();
    void OnAddFrontEndDevice();
    void OnAddCabinetDevice();
    void OnEditDevice();
    void OnRedoSymbol();
    // "修改图块大小": the symbol files of the selected rows' devices.
    void OnResizeSymbols();

private:
    // The device of the selection's first row; 0 without one.
    // The device dialog on a new device of the selected category: the new
    // DeviceID, 0 when it cannot be stored, -1 when the dialog is cancelled.
    int AddDevice(bool bFrontEnd);

    cad::TreeView m_tree;
    cad::ImageList m_images;
    cad::Grid m_grid;
    cad::ComboBox m_filter;
    CDeviceCatalogProcedure m_catalogs;
};
