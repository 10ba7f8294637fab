/*
 * Keeps the table of registered commands and finds the one a typed name means. Registration goes
 * through addCommand to add, which checks the names and puts a new group in front. A typed name
 * goes to lookupRegistered, which handles the prefixes, then through the host aliases. Lookups
 * return copies, so a result outlives the removal of its entry.
 */
#include "host/editor/CommandStack.h"

#include "host/editor/CodeOwner.h"
#include "host/editor/CommandAliases.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace cad {

CommandStack& CommandStack::instance()
{
    static CommandStack stack;
    return stack;
}

CommandStack::Group* CommandStack::findGroup(std::wstring_view name)
{
    for (auto& g : groups_)
        if (equalsNoCase(g.name, name))
            return &g;
    return nullptr;
}

Status CommandStack::add(RegisteredCommand command)
{
    if (command.globalName.empty() || !command.function)
        return Status::invalidInput;
    if (command.localName.empty())
        command.localName = command.globalName;
    Group* group = findGroup(command.group);
    if (group)
        for (const auto& c : group->commands)
            if (equalsNoCase(c.globalName, command.globalName))
                return Status::duplicateKey;
    // Local names must be unique across all groups, global names just within their group: two
    // groups may share a global name if the local names differ.
    if (lookupLocalCmd(command.localName))
        return Status::duplicateKey;
    // The group is made after the checks, so a refused command leaves no empty group behind.
    if (!group) {
        groups_.push_front(Group{command.group, {}});
        group = &groups_.front();
    }
    group->commands.push_back(std::move(command));
    return Status::ok;
}

// The registrant is the module whose code called addCommand.
Status CommandStack::addCommand(const std::wstring& group, const std::wstring& globalName,
                                const std::wstring& localName, int flags, CommandFunction function)
{
    // The return address must be taken in this function: taken inside add, it would point back
    // into addCommand and not into the registering module.
    const void* owner = CodeOwner::ofAddress(__builtin_return_address(0));
    return add(RegisteredCommand{group, globalName, localName, flags, std::move(function), owner});
}

Status CommandStack::removeCmd(const std::wstring& group, const std::wstring& globalName)
{
    Group* g = findGroup(group);
    if (!g)
        return Status::keyNotFound;
    const auto it = std::find_if(g->commands.begin(), g->commands.end(),
                                 [&](const auto& c) { return equalsNoCase(c.globalName, globalName); });
    if (it == g->commands.end())
        return Status::keyNotFound;
    g->commands.erase(it);
    return Status::ok;
}

Status CommandStack::removeGroup(const std::wstring& group)
{
    const auto before = groups_.size();
    groups_.remove_if([&](const Group& g) { return equalsNoCase(g.name, group); });
    return groups_.size() == before ? Status::keyNotFound : Status::ok;
}

std::optional<RegisteredCommand> CommandStack::lookupGlobalCmd(std::wstring_view name) const
{
    for (const auto& g : groups_)
        for (const auto& c : g.commands)
            if (equalsNoCase(c.globalName, name))
                return c;
    return std::nullopt;
}

std::optional<RegisteredCommand> CommandStack::lookupLocalCmd(std::wstring_view name) const
{
    for (const auto& g : groups_)
        for (const auto& c : g.commands)
            if (equalsNoCase(c.localName, name))
                return c;
    return std::nullopt;
}

std::optional<RegisteredCommand> CommandStack::lookupCmd(std::wstring_view typed) const
{
    if (auto found = lookupRegistered(typed))
        return found;
    // A host alias counts only where no registered name matches; it never
    // names another alias.
    if (const auto command = CommandAliases::instance().commandFor(typed))
        return lookupRegistered(*command);
    return std::nullopt;
}

std::optional<RegisteredCommand> CommandStack::lookupRegistered(std::wstring_view typed) const
{
    // Leading "_" and "." come off in any order and number: "_.LINE" and "._LINE" both search
    // "LINE" by global name, ".LINE" by either name.
    bool globalOnly = false;
    while (!typed.empty() && (typed.front() == L'_' || typed.front() == L'.')) {
        globalOnly = globalOnly || typed.front() == L'_';
        typed.remove_prefix(1);
    }
    if (typed.empty())
        return std::nullopt;
    auto find = [&](std::wstring_view name) {
        if (globalOnly)
            return lookupGlobalCmd(name);
        // The local pass covers all groups before the global one starts, so a local name in the
        // last group wins over a global name in the first.
        auto found = lookupLocalCmd(name);
        return found ? found : lookupGlobalCmd(name);
    };
    if (auto found = find(typed))
        return found;
    // "-LAYER" is tried whole above, then as "LAYER" here; a "_" before it still limits this
    // second try to global names.
    if (typed.front() == L'-' && typed.size() > 1)
        return find(typed.substr(1));
    return std::nullopt;
}

std::vector<std::wstring> CommandStack::groups() const
{
    std::vector<std::wstring> names;
    for (const auto& g : groups_)
        names.push_back(g.name);
    return names;
}

std::vector<RegisteredCommand> CommandStack::commands() const
{
    std::vector<RegisteredCommand> all;
    for (const auto& g : groups_)
        all.insert(all.end(), g.commands.begin(), g.commands.end());
    return all;
}

void CommandStack::removeOwnedBy(const void* owner)
{
    // A null owner would match the commands registered with a null owner, so it removes nothing.
    if (!owner)
        return;
    // Erasing destroys the stored function objects, which may run the module's own code, so the
    // module must still be loaded.
    for (auto& g : groups_)
        std::erase_if(g.commands, [&](const RegisteredCommand& c) { return c.owner == owner; });
    // Groups that removeCmd emptied earlier go here too.
    groups_.remove_if([](const Group& g) { return g.commands.empty(); });
}

} // namespace cad

