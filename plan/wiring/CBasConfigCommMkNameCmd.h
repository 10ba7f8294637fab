#pragma once

#include "appcommon/CCommand.h"

// BASCommMkNameConfig: sets the project's BAS communication module name,
// the fifth module kind of every BAS module box.
class CBasConfigCommMkNameCmd : public CCommand {
public:
    CBasConfigCommMkNameCmd();
    ~CBasConfigCommMkNameCmd() override;
    void Execute() override;
};
