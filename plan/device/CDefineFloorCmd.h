#pragma once

#include "appcommon/CCommand.h"

// DefineFloor: a floor extent (base point, rectangular outline, floor
// number and description) on layer "楼层".
class CDefineFloorCmd : public CCommand {
public:
    CDefineFloorCmd();
    ~CDefineFloorCmd() override;
    void Execute() override;

    // 300 divided by the information scale in whole numbers; a scale of 0
    // counts as 1.
    static int GetTextHeight(int nInfoScale);
};
