/*
 * Adds one library device to a device entity picked in the drawing. Execute copies the entity's
 * device list, appends the chosen device with the next sequence and writes the list back.
 */
#include "plan/device/CAppendDeviceToRdDeviceEntCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"
#include "plan/device/CDevicePlacementUtil.h"

#include <algorithm>

CAppendDeviceToRdDeviceEntCmd::CAppendDeviceToRdDeviceEntCmd() = default;

CAppendDeviceToRdDeviceEntCmd::~CAppendDeviceToRdDeviceEntCmd() = default;

int CAppendDeviceToRdDeviceEntCmd::GetNextSequence(const std::vector<CDevice>& devices)
{
    // Starting from 0 makes the first device of an empty list number 1. Sequences 1, 2 and 5 give
    // 6: gaps are not filled again.
    int greatest = 0;
    for (const CDevice& device : devices)
        greatest = std::max(greatest, device.identity.GetRoomDeviceSequence());
    return greatest + 1;
}

void CAppendDeviceToRdDeviceEntCmd::Execute()
{
    cad::Entity* pPicked = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n请选择已有设备智能实体", pPicked, OstrelRDDevice::desc(), true))
        return;
    auto* pDevice = OstrelRDDevice::cast(pPicked);
    std::wstring blockFile;
    CDevice device;
    double scale = 1.0;
    bool picked = false;
    {
        const cad::ResourceScope resources(cad::thisModuleResources());
        picked = CDevicePlacementUtil::PickDevice(blockFile, device, scale);
    }
    if (picked) {
        std::vector<CDevice> devices;
        pDevice->GetDevices(devices);
        device.identity.SetRoomDeviceSequence(GetNextSequence(devices));
        devices.push_back(device);
        // The device was added to a local vector, so the entity learns of it through this call.
        pDevice->SetDevices(devices);
        cad::printToCommandLine(L"\n成功追加设备信息.");
    }
    // Reached with or without a picked device, so a cancelled choice does not leave the entity
    // open.
    pPicked->close();
}
