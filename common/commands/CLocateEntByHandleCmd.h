#pragma once

#include "appcommon/CCommand.h"

// LocateEntByHandle: the entity of a typed handle is centred in the view,
// selected and listed.
class CLocateEntByHandleCmd : public CCommand {
public:
    void Execute() override;
};
