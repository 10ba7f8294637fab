#pragma once

#include "appcommon/CCommand.h"

// DefineJiGui: a new, empty cabinet of the entered size at a picked point
// on layer "机柜".
class CDefineJiGuiCmd : public CCommand {
public:
    CDefineJiGuiCmd();
    ~CDefineJiGuiCmd() override;
    void Execute() override;
};
