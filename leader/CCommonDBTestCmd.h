#pragma once

#include "appcommon/CCommand.h"

// CommonDBTest: a developer's check of the leader entity. Two points make a
// leader with stacked and plain texts above and below its shoulder.
class CCommonDBTestCmd : public CCommand {
public:
    void Execute() override;
};
