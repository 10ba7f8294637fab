#pragma once

#include "appcommon/CCommand.h"

// CalculateLinkCable: every device link of the drawing in the device links
// dialog, split into the links of the sub-system trees and the others.
class CCalculateLinkCableCmd : public CCommand {
public:
    CCalculateLinkCableCmd();
    ~CCalculateLinkCableCmd() override;

    void Execute() override;
};
