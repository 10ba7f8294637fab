#pragma once

#include "main/railsys/CSwitchTreeLayout.h"

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include <vector>

// SubwayAFCGDSystemDrawing: the power distribution of a metro station's AFC
// equipment (sub-system 14), laid out by CAFCGongDianLayout. Top
// distribution boxes are looked for but their absence only noted: the
// earthing terminals are drawn all the same.
class CAFCGongDianSystemDrawingCmd : public CCommand {
public:
    CAFCGongDianSystemDrawingCmd();
    ~CAFCGongDianSystemDrawingCmd() override;

    void Execute() override;

    // The devices of the command's sub-system, in place of the list.
    void CollectDevices(std::vector<CDevice>& devices) const;
    // Asks for the insertion point and fills the drawing's settings (text
    // style, layer, sub-system name); false when the point is cancelled.
    bool PrepareDrawing(CSwitchTreeLayout::Setting& setting) const;
};
