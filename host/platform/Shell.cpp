#include "host/platform/Shell.h"

#include "host/platform/Path.h"

#include <algorithm>
#include <cstdio>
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
    const char* argv[] = {"sh", "-c", "xdg-open \"$1\" >/dev/null 2>&1 &", "sh", file.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void printPath(const std::string& file)
{
    // Command-line text may sit in stdio's buffer; keep the order.
    std::fflush(stdout);
    const std::string line = file + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0)
        std::perror("cadhost: shell open");
}

} // namespace

bool shellOpen(const std::wstring& path)
{
    const std::wstring resolved = resolvePath(path);
    if (!pathExists(resolved))
        return false;
    std::error_code ec;
    const std::string file = std::filesystem::absolute(fsPath(resolved), ec).native();
    if (graphicalTerminal() && onPath("xdg-open") && launchXdgOpen(file))
        return true;
    printPath(file);
    return true;
}

} // namespace cad
