/*
 * Shows help for a command: a summary line with its aliases, then the location of its page. The
 * name comes from the command already running or from a prompt, and both entry points end in
 * show(). The folder and the optional viewer are process-wide settings that are read anew at each
 * request.
 */
#include "host/editor/commands/HelpCommand.h"

#include "host/editor/CommandAliases.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CommandStack.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/platform/TextCase.h"

#include <utility>

namespace cad {

namespace {

std::wstring& helpFolder()
{
    static std::wstring folder = L".";
    return folder;
}

HelpCommand::Viewer& viewer()
{
    static HelpCommand::Viewer installed;
    return installed;
}

// The outermost running command other than HELP itself.
std::wstring runningCommand()
{
    for (const std::wstring& name : CommandProcessor::instance().activeCommands())
        if (!equalsNoCase(name, L"HELP"))
            return name;
    return {};
}

} // namespace

const wchar_t* const HelpCommand::kIndexFile = L"HostHelp.html";

void HelpCommand::setFolder(const std::wstring& folder) { helpFolder() = folder; }

// Hands back the former viewer so that a caller can install its own for a while and restore the
// old one.
HelpCommand::Viewer HelpCommand::setViewer(Viewer v) { return std::exchange(viewer(), std::move(v)); }

std::wstring HelpCommand::listLine(const RegisteredCommand& command)
{
    return command.group + L"  " + command.globalName + L"  " + command.localName;
}

std::wstring HelpCommand::pageOf(const std::wstring& globalName)
{
    // With the folder "." the name "circle" gives "./HostHelp.html#CIRCLE"; an empty name gives
    // the path without an anchor.
    const std::wstring index = helpFolder() + L"/" + kIndexFile;
    return globalName.empty() ? index : index + L"#" + toUpper(globalName);
}

void HelpCommand::run()
{
    std::wstring name = runningCommand();
    if (name.empty() &&
        getString(false, L"\nEnter a command name <index>: ", name) != rt::normal)
        return;
    show(name);
}

void HelpCommand::key() { show(runningCommand()); }

void HelpCommand::show(const std::wstring& name)
{
    std::wstring text;
    // Stays empty when no name is given or the name is unknown, so the index page is shown in both
    // cases.
    std::wstring global;
    if (!name.empty()) {
        if (const auto command = CommandStack::instance().lookupCmd(name)) {
            global = command->globalName;
            text = L"\n" + listLine(*command);
            std::wstring aliases;
            // Aliases are matched against the global name found by the lookup, not the name typed,
            // so the list is the same whichever name was used.
            for (const auto& [alias, target] : CommandAliases::instance().all())
                if (equalsNoCase(target, global))
                    aliases += (aliases.empty() ? L"" : L", ") + alias;
            if (!aliases.empty())
                text += L"  (alias " + aliases + L")";
        } else {
            text = L"\nNo command has the name \"" + name + L"\".";
        }
    }
    const std::wstring page = pageOf(global);
    CommandSupport::print(text + L"\nHelp: " + page + L"\n");
    if (viewer())
        viewer()(page);
}

} // namespace cad
