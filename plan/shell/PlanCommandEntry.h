#pragma once

#include "appcommon/RunCommand.h"

// The floor-plan module's entry functions run their commands as every
// command table does.
template <class Command, class... Setting>
void RunPlanCommand(Setting... applySetting)
{
    RunCommand<Command>(applySetting...);
}
