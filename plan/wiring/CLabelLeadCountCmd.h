#pragma once

#include "appcommon/CCommand.h"

// LabelPipeCount: a slash with the conduit count at a point on a conduit's
// end-to-end line.
class CLabelLeadCountCmd : public CCommand {
public:
    void Execute() override;
};
