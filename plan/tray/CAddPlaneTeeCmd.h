/*
 * Joins selected runs with tees, one elevation at a time.
 */
#pragma once

#include "appcommon/CCommand.h"

class CAddPlaneTeeCmd : public CCommand {
public:
    CAddPlaneTeeCmd() = default;
    ~CAddPlaneTeeCmd() override;

    void Execute() override;
};
