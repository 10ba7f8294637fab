/*
 * Lists the running processes by walking the numeric folders of /proc, then sorts what it found by
 * id. A name is looked for in three places in turn: the exe link, the first command line argument
 * and the kernel's comm. Read failures are not reported; they only send the search to the next
 * place or shorten the list.
 */
#include "host/platform/ProcessList.h"

#include "host/platform/Path.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace cad {

namespace fs = std::filesystem;

namespace {

std::string firstLine(const fs::path& file, char terminator)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line, terminator);
    return line;
}

// The executable's name: from the link to it when readable (the kernel's
// short name is cut at 15 characters), else from the command line.
std::string programName(const fs::path& processDir)
{
    std::error_code ec;
    std::string exe = fs::read_symlink(processDir / "exe", ec).filename().native();
    if (!ec && !exe.empty()) {
        // The kernel adds this to the link's target once the executable was unlinked:
        // "/opt/cadhost (deleted)" must still give "cadhost".
        const std::string deleted = " (deleted)";
        if (exe.ends_with(deleted))
            exe.resize(exe.size() - deleted.size());
        return exe;
    }
    // Arguments in cmdline end in zero bytes, so reading up to the first gives argv[0]. Kernel
    // threads have an empty cmdline and fall through to comm.
    const std::string argv0 = firstLine(processDir / "cmdline", '\0');
    if (!argv0.empty())
        return fs::path(argv0).filename().native();
    return firstLine(processDir / "comm", '\n');
}

} // namespace

std::vector<ProcessInfo> processList()
{
    std::vector<ProcessInfo> processes;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().native();
        int32_t pid = 0;
        const auto [rest, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
        // The whole name must be a number: "self" does not parse, and "12ab" stops before its end.
        if (error != std::errc() || rest != name.data() + name.size())
            continue;
        const std::string program = programName(it->path());
        if (!program.empty())
            processes.push_back({fromFsPath(program), pid});
    }
    std::sort(processes.begin(), processes.end(),
              [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; });
    return processes;
}

} // namespace cad
