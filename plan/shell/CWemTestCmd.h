#pragma once

#include "appcommon/CCommand.h"

// wemTt: replaces the selected runs and fittings by their 3D faces.
class CWemTestCmd : public CCommand {
public:
    void Execute() override;
};
