#pragma once

#include "appcommon/CCommand.h"

// DWGCOMPARE: compares the two drawings of the file pair and colours their differences.
class CDwgCompareCmd : public CCommand {
public:
    CDwgCompareCmd();
    ~CDwgCompareCmd() override;
    void Execute() override;
};
