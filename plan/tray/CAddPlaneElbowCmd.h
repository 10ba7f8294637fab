/*
 * Joins selected runs of equal elevation with elbows.
 */
#pragma once

#include "appcommon/CCommand.h"

class CAddPlaneElbowCmd : public CCommand {
public:
    CAddPlaneElbowCmd() = default;
    ~CAddPlaneElbowCmd() override;

    void Execute() override;
};
