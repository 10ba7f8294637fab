/*
 * Joins selected runs with crosses, one elevation at a time.
 */
#pragma once

#include "appcommon/CCommand.h"

class CAddPlaneCrossCmd : public CCommand {
public:
    CAddPlaneCrossCmd() = default;
    ~CAddPlaneCrossCmd() override;

    void Execute() override;
};
