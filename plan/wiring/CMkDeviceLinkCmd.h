#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include <vector>

// FASMkDeviceLink: the controlled devices wired to a picked FAS module box
// and the modules it holds, edited in dialog 268. The dialog writes the
// module entries at its OK; the links reach the devices' records here,
// after it.
class CMkDeviceLinkCmd : public CCommand {
public:
    CMkDeviceLinkCmd();
    ~CMkDeviceLinkCmd() override;
    void Execute() override;

    // Every link of the drawing's other devices to the box, on any module.
    static void CollectBoxLinks(const CDeviceIdentity& box, std::vector<CDeviceLink>& links);
};
