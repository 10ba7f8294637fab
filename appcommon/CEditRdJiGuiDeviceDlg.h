#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "entities/device/CRoomJiGui.h"
#include "host/base/ObjectId.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <functional>
#include <string>
#include <vector>

// "修改机柜设备" (302): the devices a cabinet, a room or another device
// entity holds, with the cabinet's name and how it is written. In the edit
// mode the floor-plan module adds devices and edits their numbers through
// the pickers it hands over; in the choose mode ("选用机柜设备") the user
// picks one device of the list. Each application module keeps its own
// template of the dialog, so the device list is control 600 in the floor
// plan's and 400 in the main module's.
class CEditRdJiGuiDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 302;
    // The numbers the callers have always passed.
    enum Mode { kModeEdit = 1, kModeChoose = 3 };

    // How a device is added (appended to the list with its sequence) and how
    // its number is edited, each true when it changed the list; without them
    // the add, edit and delete buttons do nothing.
    struct DeviceEditors {
        std::function<bool(cad::Dialog& parent, std::vector<CDevice>& devices)> add;
        std::function<bool(cad::Dialog& parent, CDevice& device)> editNumber;
    };

    explicit CEditRdJiGuiDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CEditRdJiGuiDeviceDlg() override;

    // With bSingleCabinet the device list shows every device and the
    // cabinet list is disabled; otherwise it shows the first cabinet's.
    void SetItems(const std::vector<CRoomJiGui>& cabinets, const std::vector<CDevice>& devices, Mode mode,
                  bool bSingleCabinet);
    void GetItems(std::vector<CRoomJiGui>& cabinets, std::vector<CDevice>& devices) const;
    void SetDeviceEditors(DeviceEditors editors) { m_editors = std::move(editors); }
    // The cabinet's name and how it is written; the style is shown by its
    // name and looked up again by the chosen name in the working drawing.
    void SetTextProperties(const std::wstring& strName, double dTextHeight, double dWidthFactor,
                           const cad::ObjectId& textStyleId);
    void GetTextProperties(std::wstring& strName, double& dTextHeight, double& dWidthFactor,
                           cad::ObjectId& textStyleId) const;
    // The same as the callers of the cabinet dialog pass them.
    void SetData(const std::vector<CRoomJiGui>& cabinets, const std::vector<CDevice>& devices, Mode mode,
                 bool bShowAll)
    {
        SetItems(cabinets, devices, mode, bShowAll);
    }
    void GetData(std::vector<CRoomJiGui>& cabinets, std::vector<CDevice>& devices) const
    {
        GetItems(cabinets, devices);
    }
    void SetTextOptions(const std::wstring& strName, double dTextHeight, double dWidthFactor,
                        const cad::ObjectId& textStyleId)
    {
        SetTextProperties(strName, dTextHeight, dWidthFactor, textStyleId);
    }
    void GetTextOptions(std::wstring& strName, double& dTextHeight, double& dWidthFactor,
                        cad::ObjectId& textStyleId) const
    {
        GetTextProperties(strName, dTextHeight, dWidthFactor, textStyleId);
    }
    // In the choose mode after OK: the RoomDeviceSequence of the chosen device.
    int GetSelectedSequence() const { return m_nSelectedSequence; }
    // The dialog's devices that stand under the cabinet, in list order.
    std::vector<CDevice> GetCabinetDevices(int nCabinetSequence) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    int DeviceGridId() const;
    bool CanEditDevices() const { return m_editors.add && m_editors.editNumber; }
    void FillCabinetGrid();
    void FillDeviceGrid();
    void EnableButtons();
    void OnDeviceGridDoubleClick(const cad::Notification& notification);
    // The device of the selected row; null without a selected data row.
    CDevice* SelectedDevice();
    void AddDevice();
    void EditDevice();
    void DeleteDevice();

    std::vector<CRoomJiGui> m_cabinets;
    std::vector<CDevice> m_devices;
    Mode m_mode = kModeEdit;
    bool m_bSingleCabinet = false;
    int m_nSelectedSequence = 0;
    std::wstring m_strName;
    double m_dTextHeight = 0.0;
    double m_dWidthFactor = 0.0;
    std::wstring m_strStyleName;
    DeviceEditors m_editors;
    cad::Grid m_cabinetGrid;
    cad::Grid m_deviceGrid;
    cad::ComboBox m_styleCombo;
};
