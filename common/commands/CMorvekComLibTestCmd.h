#pragma once

#include "appcommon/CCommand.h"

// tct: the snapping point jig over the vertices of one picked polyline.
class CMorvekComLibTestCmd : public CCommand {
public:
    void Execute() override;
};
