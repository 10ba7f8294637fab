#pragma once

#include "appcommon/CCommand.h"

// DeviceLegendTable: a region (a window, a picked polyline or one drawn on
// the spot), then the legend table of the kinds of device in it, drawn
// with the region it keeps. A region the command made is erased before the
// insertion point is asked; a picked one stays.
class CDeviceLegendTableCmd : public CCommand {
public:
    CDeviceLegendTableCmd();
    ~CDeviceLegendTableCmd() override;

    void Execute() override;
};
