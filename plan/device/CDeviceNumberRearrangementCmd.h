#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include <map>
#include <string>
#include <vector>

// DeviceNumberRearrangement: closes the gaps in every number series of the
// drawing's device entities (1, 2, 3 ... or from the series' lowest number
// on) and orders the loops of the renumbered devices by number again.
class CDeviceNumberRearrangementCmd : public CCommand {
public:
    CDeviceNumberRearrangementCmd();
    ~CDeviceNumberRearrangementCmd() override;
    void Execute() override;

    // The numbered devices without a custom number under their series key
    // (keys in code-unit order), each series by number.
    static std::map<std::wstring, std::vector<CDevice>> GetSeries(const std::vector<CDevice>& devices);
};
