#pragma once

#include "appcommon/CCommand.h"

// SubwayAFCGDSystemDrawing: the power distribution of a metro station's AFC
// equipment (sub-system 14), laid out by CAFCGongDianLayout. Top
// distribution boxes are looked for but their absence only noted: the
// earthing terminals are drawn all the same.
class CAFCGongDianSystemDrawingCmd : public CCommand {
public:
    CAFCGongDianSystemDrawingCmd();
    ~CAFCGongDianSystemDrawingCmd() override;

    void Execute() override;
};
