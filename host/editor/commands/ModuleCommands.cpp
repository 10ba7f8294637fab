/*
 * Asks for module names and passes them to the dynamic linker, and prints what is loaded and which
 * commands are registered. The load prompt is shared by two commands, and the option for commands
 * runs the same listing as the separate command. Nothing is stored here: each listing is read from
 * the linker, the command stack and the alias table when it is asked for.
 */
#include "host/editor/commands/ModuleCommands.h"

#include "host/editor/CommandAliases.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/editor/commands/HelpCommand.h"

namespace cad {

namespace {

// An empty name or a cancelled prompt ends it quietly. The message is printed on success; a failed
// load prints nothing here.
void load(const wchar_t* prompt)
{
    std::wstring name;
    if (getString(true, prompt, name) != rt::normal || name.empty())
        return;
    if (DynamicLinker::instance().loadModule(name) == Status::ok)
        CommandSupport::print(L"\n" + name + L" successfully loaded.\n");
}

} // namespace

void ModuleCommands::appload() { load(L"\nEnter the module to load: "); }

void ModuleCommands::arx()
{
    initGet(0, L"? Load Unload Commands");
    std::wstring kw;
    if (getKword(L"\nEnter an option [?/Load/Unload/Commands]: ", kw) != rt::normal)
        return;
    if (kw == L"?") {
        std::wstring text = L"\nLoaded modules:";
        for (const auto& name : DynamicLinker::instance().loadedModules())
            text += L"\n  " + name;
        CommandSupport::print(text + L"\n");
    } else if (kw == L"Load") {
        load(L"\nEnter the module to load: ");
    } else if (kw == L"Unload") {
        std::wstring name;
        // The order of the tests matters: unloading is tried only once a name was really typed.
        if (getString(true, L"\nEnter the module to unload: ", name) == rt::normal && !name.empty() &&
            DynamicLinker::instance().unloadModule(name) == Status::ok)
            CommandSupport::print(L"\n" + name + L" unloaded.\n");
    } else {
        commands();
    }
}

void ModuleCommands::commands()
{
    std::wstring text = L"\nGroup / global name / local name";
    for (const auto& c : CommandStack::instance().commands())
        text += L"\n" + HelpCommand::listLine(c);
    text += L"\nHost aliases (" + std::wstring(CommandAliases::kFileName) + L"):";
    // An alias is shown only if its command can be looked up at this moment, so the list can
    // change as commands are registered or removed.
    for (const auto& [alias, command] : CommandAliases::instance().all())
        if (CommandStack::instance().lookupCmd(command))
            text += L"\n  " + alias + L"  " + command;
    CommandSupport::print(text + L"\n");
}

} // namespace cad
