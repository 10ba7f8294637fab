#pragma once

#include "appcommon/CPreviewPickerDlg.h"
#include "appcommon/projectdb/CDevice.h"
#include "host/ui/Button.h"
#include "host/ui/ImageList.h"
#include "host/ui/TreeView.h"
#include "plan/device/CDeviceChoice.h"

#include <array>
#include <string>
#include <vector>

class CIniKeyTable;

// The device picker (dialog 242): the enabled terminal devices of the
// category chosen in the tree, and of every category below it, shown as
// previews of their block files, 16 to a page, each tile with the device's
// name as its caption. A click selects a device,
// a double click confirms it; the caller takes the block file, the record
// with the typed elevation and the insertion scale.
class CSelectDeviceDlg : public CPreviewPickerDlg {
public:
    static constexpr int IDD = 242;

    explicit CSelectDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CSelectDeviceDlg() override;

    // After OK.
    CDeviceChoice GetResult() const;
    // The block file of a library device.
    static std::wstring GetDeviceBlockFile(const CDevice& device);

    // A cell press: UpdateSelection.
    void OnPreviewSelected() override;
    // The marked cell's device is chosen and named, with its elevation; a
    // cell without a device chooses none.
    void UpdateSelection();
    // The reload on a tree selection or a change of the sort order.
    void UpdateDeviceList();

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

    int GetCurrentCell() const { return m_nCurSel; }
    const std::vector<CDevice>& GetDeviceList() const { return m_devices; }

private:
    CIniKeyTable Keys();
    void UpdatePreviews();
    void UpdatePageButtons();
    // The label and the elevation name the device now at the current cell
    // (page start + cell), or are emptied when that cell holds none: after
    // a reload or a page turn the cell may hold another device than the one
    // chosen, and OK takes what the cell holds.
    void ShowCurrentDevice();
    void OnPrevPage();
    void OnNextPage();
    void OnMakeDevice();
    // The device of a cell of the page, or null.
    const CDevice* DeviceOfCell(int nCell) const;

    std::vector<CDevice> m_devices;
    int m_nCurSel = -1;
    double m_dScale = 1.0;
    double m_dElevation = 0.0;
    int m_nInputScale = 0;
    int m_nAlignToCurve = 0;
    int m_nSortByLastTime = 0;
    int m_nDeviceCatalogId = 0;
    std::wstring m_strLabel;
    std::array<CPreviewPickerCell, kPageSize> m_cells;
    cad::TreeView m_tree;
    cad::ImageList m_images;
};
