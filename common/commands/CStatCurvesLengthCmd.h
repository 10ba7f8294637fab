#pragma once

#include "appcommon/CCommand.h"

// StatCurvesLength: prints the total length of the selected curves.
class CStatCurvesLengthCmd : public CCommand {
public:
    void Execute() override;
};
