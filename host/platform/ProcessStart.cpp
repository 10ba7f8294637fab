#include "host/platform/ProcessStart.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <cstring>
#include <spawn.h>
#include <sys/types.h>

extern char** environ;

namespace cad {

ProcessStart startProcess(const std::wstring& program, const std::wstring& workingFolder)
{
    ProcessStart result;
    const std::string path = toUtf8(program);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string folder = workingFolder.empty() ? std::string() : fsPath(workingFolder).string();
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::string argument = path;
    char* argv[] = {argument.data(), nullptr};
    pid_t pid = 0;
    // The path runs exactly as given, without a search of PATH, as the
    // original's command line without an application name names a file.
    const int failure = path.empty() ? ENOENT : posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        result.error = fromUtf8(std::strerror(failure));
    else
        result.pid = static_cast<int>(pid);
    return result;
}

} // namespace cad
