#pragma once

#include "appcommon/CCommand.h"

// UnitTransform: the conversion rows of the dialog applied to every table
// entity the user selects (region tables included).
class CUnitTransformCmd : public CCommand {
public:
    CUnitTransformCmd();
    ~CUnitTransformCmd() override;

    void Execute() override;
};
