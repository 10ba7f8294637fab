#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

// What starting a program gave: its process id, or the reason it did not start.
struct ProcessStart {
    int pid = 0;
    std::wstring error;
    bool started() const { return pid > 0; }
};

// Starts a program as CreateProcess does with no separate application name
// and the program's path as the whole command line: argv holds that path
// alone, the environment is this process's, the working folder is the given
// folder (this process's own when empty). Does not wait; a program that
// cannot run (missing, not executable, a bad folder) gives the system's
// reason.
CAD_API ProcessStart startProcess(const std::wstring& program, const std::wstring& workingFolder);

} // namespace cad
