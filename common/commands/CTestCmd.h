#pragma once

#include "appcommon/CCommand.h"

// Test: a notice, then the reversal of one picked lightweight polyline.
class CTestCmd : public CCommand {
public:
    void Execute() override;

    static void ReversePickedPolyline();
};
