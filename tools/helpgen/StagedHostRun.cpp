/*
 * Runs the host on a script in a scratch copy of the application folder and returns what it
 * printed. output() mirrors the folder, writes the script, starts a shell command and reads its
 * output to the end before asking for the exit status. The registry, script and error output lie
 * in the scratch folder too, which ScratchFolder removes on return and on a throw alike.
 */
#include "tools/helpgen/StagedHostRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kReleaseFolder = "Sys18";

bool isBinary(const fs::path& file)
{
    // A shared library need not have the execute bit, so its extension is enough.
    return file.extension() == ".so" || (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

fs::path scratchFolder()
{
    // mkdtemp() overwrites the X's in place, so it needs a writable string, which then holds the
    // folder's real name.
    std::string pattern = (fs::temp_directory_path() / "helpgen-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder in " + fs::temp_directory_path().string());
    return pattern;
}

class ScratchFolder {
public:
    ScratchFolder() : path_(scratchFolder()) {}
    ~ScratchFolder()
    {
        // The destructor also runs while an exception unwinds, so a failed removal must not throw.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

void StagedHostRun::mirror(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory()) {
            mirror(entry.path(), target);
            continue;
        }
        std::error_code linkFailed;
        // A hard link shares its content with the staged file, so writing into it would change
        // both; that is why other files are copied. Links cannot cross file systems, and a binary
        // that cannot be linked is copied instead.
        if (isBinary(entry.path()))
            fs::create_hard_link(entry.path(), target, linkFailed);
        if (!isBinary(entry.path()) || linkFailed)
            fs::copy_file(entry.path(), target);
    }
}

std::string StagedHostRun::quoted(const std::string& path)
{
    // A quote inside closes the string, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    std::string out = "'";
    for (char c : path)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string StagedHostRun::output(const fs::path& appFolder, const std::string& script)
{
    if (!fs::exists(appFolder / kReleaseFolder / "cadhost"))
        throw std::runtime_error("no staged host in " + (appFolder / kReleaseFolder).string());
    const ScratchFolder scratch;
    const fs::path app = scratch.path() / "app";
    mirror(appFolder, app);
    const fs::path release = app / kReleaseFolder;
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the host starts.
    std::ofstream(scratch.path() / "run.scr", std::ios::binary) << script;
    // The pipe carries standard output only, so errors go to a file for the message below. Input
    // from /dev/null gives the host an end of file instead of a wait at the terminal.
    const std::string command = "cd " + quoted(release.string()) + " && CADHOST_REGISTRY=" +
                                quoted((scratch.path() / "registry").string()) + " LD_LIBRARY_PATH=" +
                                quoted(release.string()) + " ./cadhost --script " +
                                quoted((scratch.path() / "run.scr").string()) + " </dev/null 2>" +
                                quoted((scratch.path() / "stderr.txt").string());
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run the staged host");
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose() returns a wait status, not the exit code, hence the macros.
    if (status != 0) {
        std::ifstream err(scratch.path() / "stderr.txt", std::ios::binary);
        const std::string said((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
        const std::string how = WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                                  : "status " + std::to_string(status);
        throw std::runtime_error("the staged host failed (" + how + "):\n" + said);
    }
    return out;
}
