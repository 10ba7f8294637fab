#pragma once

#include "appcommon/CCommand.h"

// BASMkxConfigTable: for every BAS controller a table of its loops and
// direct monitored devices with the interfaces each takes, the tables side
// by side on layer "模块箱配置", each titled with its controller's number.
class CBASMkxConfigTableCmd : public CCommand {
public:
    CBASMkxConfigTableCmd();
    ~CBASMkxConfigTableCmd() override;
    void Execute() override;
};
