#pragma once

#include "appcommon/CCommand.h"

// DwgUpdate: the drawing update dialog, shown modally.
class CDwgFileUpdate : public CCommand {
public:
    CDwgFileUpdate();
    ~CDwgFileUpdate() override;
    void Execute() override;
};
