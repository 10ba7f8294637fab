#pragma once

#include "main/railsys/CPdsMetroSystemDrawingCmd.h"

// GongWuZhuanYongDiangHuaSystemDrawing: the service telephones of a metro
// station on the layer "公务专用电话系统图", every frame below the central
// one drawn as a cable junction box.
class CGongWuZhuanYongSystemDrawingCmd : public CPdsMetroSystemDrawingCmd {
public:
    CGongWuZhuanYongSystemDrawingCmd();
    ~CGongWuZhuanYongSystemDrawingCmd() override;

protected:
    bool PrepareDrawing(cad::ObjectId& subFrameBlockId) override;
};
