#pragma once

#include "main/railsys/CSwitchTreeLayout.h"

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include <vector>

// SubwayAFCWLSystemDrawing: the metro AFC network (sub-system 14), its root
// switches' trees and then its emergency-button control modules' trees one
// below the other from the insertion point, laid out by CAFCWangLuoLayout.
class CAFCWangLuoSystemDrawingCmd : public CCommand {
public:
    CAFCWangLuoSystemDrawingCmd();
    ~CAFCWangLuoSystemDrawingCmd() override;

    void Execute() override;

    // The devices of the command's sub-system, in place of the list.
    void CollectDevices(std::vector<CDevice>& devices) const;
    // Asks for the insertion point and fills the drawing's settings (text
    // style, layer, sub-system name); false when the point is cancelled.
    bool PrepareDrawing(CSwitchTreeLayout::Setting& setting) const;
};
