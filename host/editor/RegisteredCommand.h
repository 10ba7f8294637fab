#pragma once

#include <functional>
#include <string>

namespace cad {

// The function the host calls to run a command.
using CommandFunction = std::function<void()>;

// One command of the command stack.
struct RegisteredCommand {
    std::wstring group;
    std::wstring globalName;
    std::wstring localName;
    int flags = 0;
    CommandFunction function;
    // Where the code that registered it lies (a module's load address).
    const void* owner = nullptr;
};

} // namespace cad
