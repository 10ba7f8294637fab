#pragma once

#include "appcommon/CCommand.h"

// NumberDevice: numbers devices chosen by window or polygon (ordered by
// coordinates or along a route curve) or picked one by one, with the
// parameters of dialog 261 and the prefix of a sample device.
class CNumberDeviceCmd : public CCommand {
public:
    CNumberDeviceCmd();
    ~CNumberDeviceCmd() override;
    void Execute() override;

protected:
    // In loop mode the devices are picked into a controller's loop, the
    // text sizes are taken as typed and the devices are device entities.
    explicit CNumberDeviceCmd(bool bLoopMode);

private:
    bool m_bLoopMode = false;
};
