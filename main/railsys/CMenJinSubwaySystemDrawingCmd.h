#pragma once

#include "appcommon/CCommand.h"

// SubwayMenJinSystemDrawing: the access-control drawing of a metro station
// (CMenJinSubwayLayout). Links of a loop whose cables differ from the loop's
// first link are listed in "回路连接线规格不一致.txt" before the insertion
// point is asked.
class CMenJinSubwaySystemDrawingCmd : public CCommand {
public:
    CMenJinSubwaySystemDrawingCmd();
    ~CMenJinSubwaySystemDrawingCmd() override;

    void Execute() override;
};
