#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

// GongWuZhuanYongDiangHuaSystemDrawing: the service telephones of a metro
// station on the layer "公务专用电话系统图", every frame below the central
// one drawn as a cable junction box.
class CGongWuZhuanYongSystemDrawingCmd : public CCommand {
public:
    CGongWuZhuanYongSystemDrawingCmd();
    ~CGongWuZhuanYongSystemDrawingCmd() override;

    void Execute() override;

private:
    // The frame block, then the junction box block; false when one is
    // missing.
    static bool PrepareDrawing(cad::ObjectId& subFrameBlockId);
};
