/*
 * Adds up the interface counts of selected devices and prints one line per kind. Execute collects
 * the entities, SumInterfaces reads their devices and adds the values position by position, and
 * the totals are printed only if every value read was complete. Otherwise the offending device is
 * reported instead.
 */
#include "main/fasbas/CBASDeviceInterfaceSTATCmd.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <vector>

CBASDeviceInterfaceSTATCmd::CBASDeviceInterfaceSTATCmd() = default;

CBASDeviceInterfaceSTATCmd::~CBASDeviceInterfaceSTATCmd() = default;

bool CBASDeviceInterfaceSTATCmd::SumInterfaces(const cad::ObjectIdArray& ids, CBasDeviceUtil::InterfaceCounts& totals,
                                               CDevice& badDevice)
{
    totals.fill(0);
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<OstrelRDDevice> entity(id, cad::OpenMode::forRead);
        if (!entity)
            continue;
        std::vector<CDevice> devices;
        entity->GetDevices(devices);
        // The first device decides for the whole entity; the types of the others are not looked
        // at.
        if (devices.empty() || devices.front().DeviceTypeID != CBasDeviceUtil::kMonitoredType)
            continue;
        for (const CDevice& device : devices) {
            std::vector<int> values;
            // A device without interface values is skipped and is not an error.
            if (!CBasDeviceUtil::GetInterfaceValues(device, values))
                continue;
            // Stops at the first short value, with totals holding only what was added so far, so
            // the caller must not use them.
            if (values.size() < totals.size()) {
                badDevice = device;
                return false;
            }
            // Values {1, 2, 0, 0, 1} and {0, 3, 1, 0, 0} give totals {1, 5, 1, 0, 1}; values
            // beyond the fifth are ignored.
            for (size_t k = 0; k < totals.size(); ++k)
                totals[k] += values[k];
        }
    }
    return true;
}

void CBASDeviceInterfaceSTATCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n请框选受控设备", ids, OstrelRDDevice::desc()) || ids.empty())
        return;
    CBasDeviceUtil::InterfaceCounts totals{};
    CDevice badDevice;
    if (!SumInterfaces(ids, totals, badDevice)) {
        CBasDeviceUtil::RefuseInterfaceError(badDevice);
        return;
    }
    // Indexed together with totals, so the order must match that of the values, and each total
    // needs a format.
    const wchar_t* formats[] = {L"\n通信接口数量: %d", L"\nDI接口数量: %d", L"\nDO接口数量: %d", L"\nAI接口数量: %d",
                                L"\nAO接口数量: %d"};
    for (size_t k = 0; k < totals.size(); ++k)
        cad::printToCommandLine(cad::format(formats[k], totals[k]));
}
