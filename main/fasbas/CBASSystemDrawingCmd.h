#pragma once

#include "appcommon/CCommand.h"

// BASSystemDrawing: withdrawn; it only says so.
class CBASSystemDrawingCmd : public CCommand {
public:
    CBASSystemDrawingCmd();
    ~CBASSystemDrawingCmd() override;
    void Execute() override;
};
