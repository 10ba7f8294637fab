#pragma once

#include "appcommon/CCommand.h"

// SysDwgTemplateManage: which file of the template folder serves each kind
// of system drawing, edited in dialog 274 and written back at OK.
class CSysDwgTemplateManageCmd : public CCommand {
public:
    CSysDwgTemplateManageCmd();
    ~CSysDwgTemplateManageCmd() override;

    void Execute() override;
};
