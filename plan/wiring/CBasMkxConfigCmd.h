#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include <vector>

// BasMkxConfig: the monitored devices linked to a BAS module box or PLC,
// the communication modules they talk through (the box's loops) and the
// box's module counts, edited in dialog 2251 and stored by CBasBoxConfig.
class CBasMkxConfigCmd : public CCommand {
public:
    CBasMkxConfigCmd();
    ~CBasMkxConfigCmd() override;
    void Execute() override;

    // The links of every other device of the drawing whose parent is the
    // box, by child handle and order number.
    static void CollectBoxLinks(const CDevice& box, std::vector<CDeviceLink>& links);
};
