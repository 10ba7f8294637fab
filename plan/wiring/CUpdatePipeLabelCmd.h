#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

// UpdatePipeLabel: restates selected conduit labels from their conduits as
// they are now; labels whose conduit is gone stay as they are.
class CUpdatePipeLabelCmd : public CCommand {
public:
    void Execute() override;
    // The labels' update without prompts, for a selection already made.
    static void UpdateLabels(const cad::ObjectIdArray& labelIds, int nInfoScale);
};
