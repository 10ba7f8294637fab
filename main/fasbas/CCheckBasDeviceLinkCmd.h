#pragma once

#include "appcommon/CCommand.h"
#include "common/commands/ResultRow.h"

#include <vector>

class CStationModel;

// CheckBasDeviceLink: the monitored devices hung below more than one BAS
// controller (a device linked directly and on a loop counts twice), then
// those below none, listed in the result list where each can be located.
class CCheckBasDeviceLinkCmd : public CCommand {
public:
    CCheckBasDeviceLinkCmd();
    ~CCheckBasDeviceLinkCmd() override;
    void Execute() override;

    // The rows for the devices of the model: first those with several
    // controller links (by identity text), then those without (in model
    // order); columns block name, role, link count.
    static std::vector<ResultRow> CheckLinks(const CStationModel& model);
};
