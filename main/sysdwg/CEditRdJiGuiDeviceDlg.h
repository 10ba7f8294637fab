#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "entities/device/CRoomJiGui.h"
#include "host/base/ObjectId.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// The main module's "修改机柜设备" (302): the devices a cabinet, a room or
// another device entity holds. The module shows it only to choose one of
// them ("选用机柜设备"); the cabinet list, the add, edit and delete buttons
// and the text settings belong to the layout it shares with the floor-plan
// module's editor and do nothing here.
class CEditRdJiGuiDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 302;
    static constexpr int kModeEdit = 1;
    static constexpr int kModeSelect = 3;

    explicit CEditRdJiGuiDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CEditRdJiGuiDeviceDlg() override;

    // With bShowAll the device grid lists every device, else those of the
    // first cabinet.
    void SetData(const std::vector<CRoomJiGui>& cabinets, const std::vector<CDevice>& devices, int nMode,
                 bool bShowAll);
    void GetData(std::vector<CRoomJiGui>& cabinets, std::vector<CDevice>& devices) const;
    // After OK in select mode: the RoomDeviceSequence of the chosen device.
    int GetSelectedSequence() const { return m_nSelectedSequence; }
    void SetTextOptions(const std::wstring& strName, double dTextHeight, double dWidthFactor,
                        const cad::ObjectId& textStyleId);
    // The style is looked up again by its name in the working drawing.
    void GetTextOptions(std::wstring& strName, double& dTextHeight, double& dWidthFactor,
                        cad::ObjectId& textStyleId) const;
    // The dialog's devices that stand under the cabinet, in list order.
    void GetCabinetDevices(int nCabinetSequence, std::vector<CDevice>& devices) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    void FillCabinetGrid();
    void FillDeviceGrid();
    void EnableButtons();
    void SelectTextStyle();

    std::vector<CRoomJiGui> m_cabinets;
    std::vector<CDevice> m_devices;
    cad::Grid m_cabinetGrid;
    cad::Grid m_deviceGrid;
    int m_nMode = kModeEdit;
    int m_nSelectedSequence = 0;
    cad::ComboBox m_styleCombo;
    std::wstring m_strName;
    double m_dTextHeight = 0.0;
    double m_dWidthFactor = 0.0;
    std::wstring m_strStyleName;
    bool m_bShowAll = false;
};
