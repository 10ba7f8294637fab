#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"

#include <vector>

// CalculateLinkCable: every device link of the drawing in the device links
// dialog, split into the links of the sub-system trees and the others.
class CCalculateLinkCableCmd : public CCommand {
public:
    CCalculateLinkCableCmd();
    ~CCalculateLinkCableCmd() override;

    void Execute() override;

    // Appends the links with a parent device held in the devices' entities,
    // then sorts the whole list by loop name and order.
    static void CollectParentLinks(const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links);
};
