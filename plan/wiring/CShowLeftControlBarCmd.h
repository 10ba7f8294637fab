#pragma once

#include "appcommon/CCommand.h"

// ShowLeftControlBar: shows the side panel with its tree, making it first
// when there is none (or tells that AppConfig.ini switches it off).
class CShowLeftControlBarCmd : public CCommand {
public:
    CShowLeftControlBarCmd() = default;
    ~CShowLeftControlBarCmd() override;

    void Execute() override;
};
