#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include <vector>

// AppendDeviceToRdDeviceEnt: one more library device held by a picked
// device entity, after the greatest position it holds.
class CAppendDeviceToRdDeviceEntCmd : public CCommand {
public:
    CAppendDeviceToRdDeviceEntCmd();
    ~CAppendDeviceToRdDeviceEntCmd() override;
    void Execute() override;

    // The greatest identity position of the devices plus 1 (1 for none).
    static int GetNextSequence(const std::vector<CDevice>& devices);
};
