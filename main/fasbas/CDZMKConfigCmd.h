#pragma once

#include "appcommon/CCommand.h"

// DZMKConfig: the project's FAS address-module kinds, edited in dialog 312.
class CDZMKConfigCmd : public CCommand {
public:
    CDZMKConfigCmd();
    ~CDZMKConfigCmd() override;

    void Execute() override;
};
