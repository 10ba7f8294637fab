#pragma once

#include "host/CadApi.h"
#include "host/base/Status.h"
#include "host/editor/RegisteredCommand.h"

#include <list>
#include <optional>
#include <string>
#include <vector>

namespace cad {

// The registered commands, in groups. Names are matched ignoring case.
// Commands are found by local name, then by global name; a leading "_"
// asks for the global name only; a leading "-" names the command-line form, and falls
// back to the plain command when no "-" form is registered. Groups added
// later are searched first.
class CAD_API CommandStack {
public:
    static CommandStack& instance();

    // duplicateKey (23) when the group has the global name already or any
    // group has the local name; invalidInput for an empty name or no function.
    Status addCommand(const std::wstring& group, const std::wstring& globalName, const std::wstring& localName,
                      int flags, CommandFunction function);
    Status removeCmd(const std::wstring& group, const std::wstring& globalName);
    Status removeGroup(const std::wstring& group);

    std::optional<RegisteredCommand> lookupGlobalCmd(std::wstring_view name) const;
    std::optional<RegisteredCommand> lookupLocalCmd(std::wstring_view name) const;
    // By either name, with the "_" and "-" rules; then as a host alias
    // (CommandAliases) when no registered name matches.
    std::optional<RegisteredCommand> lookupCmd(std::wstring_view typed) const;

    std::vector<std::wstring> groups() const;
    // Every command, groups in search order, commands in registration order.
    std::vector<RegisteredCommand> commands() const;
    // Removes the commands registered by a module (unloading).
    void removeOwnedBy(const void* owner);

private:
    struct Group {
        std::wstring name;
        std::vector<RegisteredCommand> commands;
    };
    CommandStack() = default;
    Group* findGroup(std::wstring_view name);
    std::optional<RegisteredCommand> lookupRegistered(std::wstring_view typed) const;
    Status add(RegisteredCommand command);

    std::list<Group> groups_; // front: searched first
};

} // namespace cad
