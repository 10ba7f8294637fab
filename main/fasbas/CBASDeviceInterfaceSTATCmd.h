#pragma once

#include "main/fasbas/CBasDeviceUtil.h"

#include "appcommon/CCommand.h"
#include "host/base/ObjectId.h"

// BASDeviceInterfaceSTAT: the interfaces of the selected monitored devices,
// five totals on the command line.
class CBASDeviceInterfaceSTATCmd : public CCommand {
public:
    CBASDeviceInterfaceSTATCmd();
    ~CBASDeviceInterfaceSTATCmd() override;
    void Execute() override;

    // The totals over the entities whose first device is monitored, every
    // device of such an entity with an "接口" value adding its five values.
    // False when a value holds fewer than five; that device in badDevice.
    static bool SumInterfaces(const cad::ObjectIdArray& ids, CBasDeviceUtil::InterfaceCounts& totals,
                              CDevice& badDevice);
};
