#pragma once

#include "appcommon/CCommand.h"

// DeleteXData: removes the extended data of one application, chosen in
// dialog 210, from one picked entity.
class CDeleteXDataCmd : public CCommand {
public:
    void Execute() override;
};
