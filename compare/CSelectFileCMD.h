#pragma once

#include "appcommon/CCommand.h"

// DWGSELECTFILE: picks two open drawings for comparison, sets their
// windows side by side on a common view and keeps their views in step.
class CSelectFileCMD : public CCommand {
public:
    CSelectFileCMD();
    ~CSelectFileCMD() override;
    void Execute() override;
};
