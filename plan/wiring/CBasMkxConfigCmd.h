#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include <vector>

// BasMkxConfig: the monitored devices linked to a BAS module box or PLC,
// the communication modules they talk through (the box's loops) and the
// box's module counts (XData "BAS_MKXPZ_App"), edited in dialog 2251.
class CBasMkxConfigCmd : public CCommand {
public:
    CBasMkxConfigCmd();
    ~CBasMkxConfigCmd() override;
    void Execute() override;

    // The links of every other device of the drawing whose parent is the
    // box, by child handle and order number.
    static void CollectBoxLinks(const CDevice& box, std::vector<CDeviceLink>& links);
    // Replaces the box's links by the new ones, its loops by one per
    // distinct module name (in order of first use).
    static void StoreLinks(const CDevice& box, const std::vector<CDeviceLink>& oldLinks,
                           const std::vector<CDeviceLink>& newLinks);
};
