#pragma once

// What an entry function of a command table does with its command class:
// one object on the stack, a setting where the row has one, one run. The
// object goes on every way out, an exception passing on to the host.
template <class Command>
void RunCommand()
{
    Command command;
    command.Execute();
}

template <class Command, class Setting>
void RunCommand(Setting applySetting)
{
    Command command;
    applySetting(command);
    command.Execute();
}
