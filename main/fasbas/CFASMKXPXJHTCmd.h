#pragma once

#include "appcommon/CCommand.h"

// FASMKXPXJHT: the wiring diagram of every FAS module box of the drawing,
// one below the other from a picked point, and to the right the allocation
// table "监控设备分配表" (CFasWiringLayout). The topology of the drawing is
// built for the routes' lengths, a failure reported in
// "计算连接线缆长度.txt" of the output folder.
class CFASMKXPXJHTCmd : public CCommand {
public:
    CFASMKXPXJHTCmd();
    ~CFASMKXPXJHTCmd() override;

    void Execute() override;
};
