/*
 * Hands an existing file to the desktop, or else prints its location. shellOpen tries the launch
 * only when there is a graphical terminal and xdg-open is found on PATH; if the launch fails, it
 * falls back to the printed line.
 */
#include "host/platform/Shell.h"

#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"

#include <algorithm>
#include <cstdlib>
#include <spawn.h>
#include <system_error>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cad {

namespace {

bool graphicalTerminal()
{
    return isatty(STDOUT_FILENO) && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
}

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    const std::string dirs = path;
    // For "/a:/b" start runs 0, 3, 6 and stops there, being past the length 5.
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Starts xdg-open in the background through a shell that ends at once, so
// no child is left to reap.
bool launchXdgOpen(const std::string& file)
{
    // The file name travels as $1 and is not pasted into the script, so spaces and quotes in it
    // need no escaping. The second "sh" only fills $0.
    const char* argv[] = {"sh", "-c", "xdg-open \"$1\" >/dev/null 2>&1 &", "sh", file.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // Tells that the shell ran, not that xdg-open managed to open the file.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}


} // namespace

bool shellOpen(const std::wstring& path, const std::wstring& what)
{
    const std::wstring resolved = resolvePath(path);
    if (!pathExists(resolved))
        return false;
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(fsPath(resolved), ec);
    if (graphicalTerminal() && onPath("xdg-open") && launchXdgOpen(file.native()))
        return true;
    // Its own line: what was printed before may not have ended its line.
    printToCommandLine(L"\nThe " + what + L" is at " + fromFsPath(file) + L"\n");
    return true;
}

} // namespace cad
