#pragma once

#include "appcommon/CCommand.h"

// ManageOtherRdItem: the catalog of other weak-current items.
class CMamageOtherRDItemCmd : public CCommand {
public:
    void Execute() override;
};
