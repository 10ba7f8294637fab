#pragma once

#include "appcommon/CCommand.h"

// GuoTieQiuZhuSystemDrawing: the railway help points (sub-system 11) from
// their patch panels (5001), the help buttons (5002) in rows right of each
// panel, laid out by CQiuZhuLayout.
class CQiuZhuRailwaySystemDrawingCmd : public CCommand {
public:
    CQiuZhuRailwaySystemDrawingCmd();
    ~CQiuZhuRailwaySystemDrawingCmd() override;

    void Execute() override;
};
