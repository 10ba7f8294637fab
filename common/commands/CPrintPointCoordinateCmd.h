#pragma once

#include "appcommon/CCommand.h"

// PrintPointCoordinate: prints the coordinates of each picked point.
class CPrintPointCoordinateCmd : public CCommand {
public:
    void Execute() override;
};
