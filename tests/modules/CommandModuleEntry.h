#pragma once

// The entry point of a test module that only registers a group of modal
// commands: it registers them on init and removes the group on unload.

#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/ModuleEntry.h"

#include <initializer_list>
#include <utility>

namespace testmodule {

using Command = std::pair<const wchar_t*, void (*)()>;

inline int handleMessage(cad::AppMsg message, void* appId, const wchar_t* group,
                         std::initializer_list<Command> commands)
{
    auto& stack = cad::CommandStack::instance();
    switch (message) {
    case cad::AppMsg::init:
        cad::DynamicLinker::instance().unlockApplication(appId);
        cad::DynamicLinker::instance().registerAppMDIAware(appId);
        for (const auto& [name, function] : commands)
            stack.addCommand(group, name, name, cad::cmdflag::modal, function);
        break;
    case cad::AppMsg::unload: stack.removeGroup(group); break;
    default: break;
    }
    return 0;
}

} // namespace testmodule
