#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "entities/device/CRoomJiGui.h"
#include "host/base/ObjectId.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// "修改机柜设备" (302): the devices mounted in a cabinet with the cabinet's
// name and how it is written; in the choose mode ("选用机柜设备") the user
// picks one device of the list instead.
class CEditRdJiGuiDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 302;
    static constexpr int kModeEdit = 1;
    static constexpr int kModeChoose = 3;

    explicit CEditRdJiGuiDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CEditRdJiGuiDeviceDlg() override;

    void SetItems(const std::vector<CRoomJiGui>& cabinets, const std::vector<CDevice>& devices, int nMode,
                  bool bSingleCabinet);
    void SetTextProperties(const std::wstring& strName, double dTextHeight, double dWidthFactor,
                           const cad::ObjectId& textStyleId);
    void GetItems(std::vector<CRoomJiGui>& cabinets, std::vector<CDevice>& devices) const;
    // The style looked up again by its chosen name in the working drawing.
    void GetTextProperties(std::wstring& strName, double& dTextHeight, double& dWidthFactor,
                           cad::ObjectId& textStyleId) const;
    // In the choose mode after OK: the position of the chosen device.
    int GetSelectedSequence() const { return m_nSelectedSequence; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

    // The buttons of the device list.
    void AddDevice();
    void EditDevice();
    void DeleteDevice();

private:
    void FillCabinetGrid();
    void FillDeviceGrid();
    // The device of the selected row; null without a selected data row.
    CDevice* SelectedDevice();

    std::vector<CRoomJiGui> m_cabinets;
    std::vector<CDevice> m_devices;
    int m_nMode = kModeEdit;
    bool m_bSingleCabinet = true;
    int m_nSelectedSequence = 0;
    std::wstring m_strName;
    double m_dTextHeight = 3.5;
    double m_dWidthFactor = 0.7;
    std::wstring m_strStyleName;
    cad::Grid m_deviceGrid;
    cad::Grid m_cabinetGrid;
    cad::ComboBox m_styleCombo;
};
