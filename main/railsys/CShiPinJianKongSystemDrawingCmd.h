#pragma once

#include "appcommon/CCommand.h"

// ShiPinJianKongSystemDrawing: checks the drawing scale, loads the
// topology, asks for the insertion point and has CShiPinJianKongLayout draw
// the railway video surveillance trees; the routes the topology could not
// give are reported.
class CShiPinJianKongSystemDrawingCmd : public CCommand {
public:
    CShiPinJianKongSystemDrawingCmd();
    ~CShiPinJianKongSystemDrawingCmd() override;

    void Execute() override;
};
