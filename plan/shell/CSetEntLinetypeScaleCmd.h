#pragma once

#include "appcommon/CCommand.h"

// SetEntLinetypeScale: shows one entity's linetype scale and sets the typed
// one (sub-entities included); Enter keeps it.
class CSetEntLinetypeScaleCmd : public CCommand {
public:
    void Execute() override;
};
