/*
 * Chooses the folder that holds the hosts' sockets and clears away sockets whose process has
 * ended. path() prefers the runtime folder from the environment if it passes the privacy check,
 * and otherwise names a per-user folder under the temporary one. prepare() has that folder made,
 * and removeStaleSockets() goes through its entries. The path is worked out afresh on each call,
 * so they agree only while the environment and the runtime folder's owner and mode stay the same.
 */
#include "host/editor/AutomationSocketFolder.h"

#include "host/platform/CodePage.h"
#include "host/platform/PrivateFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace cad {

namespace {

namespace fs = std::filesystem;

// Whether a folder is this user's and closed to others, looked at through a
// descriptor of the folder itself (never through a link).
bool isPrivateFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // One permission bit for group or others is enough to fail: 0700 passes, 0750 leaves 050 and
    // does not.
    const bool isPrivate = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
    ::close(fd);
    return isPrivate;
}

std::string ownTemporaryFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
    return base + "/cadhost-" + std::to_string(::geteuid());
}

// The process id of a socket's name cadhost-PID.sock; 0 for another name.
int socketPid(std::string_view name)
{
    constexpr std::string_view prefix = "cadhost-", suffix = ".sock";
    if (!name.starts_with(prefix) || !name.ends_with(suffix))
        return 0;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    int pid = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // The digits must fill the whole middle part: cadhost-12.sock gives 12, cadhost-12a.sock gives
    // 0. Numbers below 1 are refused because kill() would take them for process groups.
    return ec == std::errc() && end == digits.data() + digits.size() && pid > 0 ? pid : 0;
}

} // namespace

std::string AutomationSocketFolder::path()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && isPrivateFolder(runtime))
        return runtime;
    return ownTemporaryFolder();
}

bool AutomationSocketFolder::prepare(std::string& error)
{
    std::wstring reason;
    if (makePrivateFolder(path(), reason))
        return true;
    error = toUtf8(reason);
    return false;
}

void AutomationSocketFolder::removeStaleSockets()
{
    std::error_code ec;
    for (fs::directory_iterator it(path(), ec), end; !ec && it != end; it.increment(ec)) {
        const int pid = socketPid(it->path().filename().native());
        std::error_code typeError;
        // symlink_status looks at the entry itself, so a link that points to a socket is left
        // alone.
        if (pid == 0 || pid == ::getpid() || it->symlink_status(typeError).type() != fs::file_type::socket)
            continue;
        // A process of another user answers EPERM: it exists.
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
}

} // namespace cad
