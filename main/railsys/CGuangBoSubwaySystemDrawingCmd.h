#pragma once

#include "appcommon/CCommand.h"

// SubwayGuangBoSystemDrawing: the broadcast drawing of a metro station in
// the cabinet background, every device its own block, rows of the length
// the designer enters.
class CGuangBoSubwaySystemDrawingCmd : public CCommand {
public:
    CGuangBoSubwaySystemDrawingCmd();
    ~CGuangBoSubwaySystemDrawingCmd() override;

    void Execute() override;
};
