#pragma once

#include "appcommon/CCommand.h"

// SubwayAFCWLSystemDrawing: the metro AFC network (sub-system 14), its root
// switches' trees and then its emergency-button control modules' trees one
// below the other from the insertion point, laid out by CAFCWangLuoLayout.
class CAFCWangLuoSystemDrawingCmd : public CCommand {
public:
    CAFCWangLuoSystemDrawingCmd();
    ~CAFCWangLuoSystemDrawingCmd() override;

    void Execute() override;
};
