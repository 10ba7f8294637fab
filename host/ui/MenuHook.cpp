/*
 * Keeps the installed procedures in one process-wide list, in order of installation. An offered
 * message passes through them from the back, and the first to answer true ends the walk.
 */
#include "host/ui/MenuHook.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace cad {

namespace {

struct InstalledMenuHook {
    int handle;
    MenuHook::Procedure procedure;
};

std::vector<InstalledMenuHook>& installedMenuHooks()
{
    static std::vector<InstalledMenuHook> hooks;
    return hooks;
}

} // namespace

int MenuHook::install(Procedure procedure)
{
    // Counts up from 1 and never goes back, so removing a hook does not free its handle for
    // another.
    static int lastHandle = 0;
    installedMenuHooks().push_back({++lastHandle, std::move(procedure)});
    return lastHandle;
}

bool MenuHook::remove(int handle)
{
    return std::erase_if(installedMenuHooks(), [handle](const auto& h) { return h.handle == handle; }) > 0;
}

bool MenuHook::offer(int code, const HookMessage& message)
{
    // A procedure may remove hooks while it runs: walk a copy.
    const std::vector<InstalledMenuHook> hooks = installedMenuHooks();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        if (it->procedure && it->procedure(code, message))
            return true;
    return false;
}

} // namespace cad
