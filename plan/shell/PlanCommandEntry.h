#pragma once

// What an entry function of the command table does with its command class:
// one object on the stack, a setting where the row has one, one run. The
// object goes on every way out, an exception passing on to the host.
template <class Command>
void RunPlanCommand()
{
    Command command;
    command.Execute();
}

template <class Command, class Setting>
void RunPlanCommand(Setting applySetting)
{
    Command command;
    applySetting(command);
    command.Execute();
}
