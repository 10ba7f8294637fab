#pragma once

#include "appcommon/CCommand.h"

// EditBridge: edits one picked run or fitting in its dialog.
class CEditBridgeCmd : public CCommand {
public:
    void Execute() override;
};
