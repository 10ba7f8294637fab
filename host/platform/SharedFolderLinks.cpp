#include "host/platform/SharedFolderLinks.h"

#include "host/platform/CodePage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>

namespace cad {

namespace fs = std::filesystem;

namespace {

// As many links as the kernel follows on one path before it gives up.
constexpr int kMaxLinks = 40;

// Puts the names of a path before the names still to walk.
void walkNext(std::deque<std::string>& rest, const fs::path& path)
{
    std::deque<std::string> names;
    for (const fs::path& name : path.relative_path())
        names.push_back(name.native());
    rest.insert(rest.begin(), names.begin(), names.end());
}

} // namespace

bool SharedFolderLinks::mayFollow(const fs::path& folder, uid_t linkOwner)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return false;
    const bool openToAll = (st.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !openToAll || linkOwner == ::geteuid() || linkOwner == st.st_uid;
}

SharedFolderLinks::Followed SharedFolderLinks::follow(const fs::path& path)
{
    std::error_code ec;
    const fs::path start = path.is_absolute() ? path : fs::current_path(ec) / path;
    if (ec)
        return {{}, fromUtf8(ec.message()), ec.value()};
    std::deque<std::string> rest;
    walkNext(rest, start);
    // The path's own names are the last ones still to walk: a link's names
    // go before them.
    const std::vector<std::string> own(rest.begin(), rest.end());
    std::size_t ownLeft = rest.size();
    // Where the walk stood after the path's own last "..", and how many of
    // its own names came after that.
    fs::path lastUp;
    std::size_t ownAfterLastUp = 0;
    // Every folder walked so far is a real one: ".." goes to where the
    // kernel would go, the parent of what a link led to.
    fs::path walked = start.root_path();
    std::vector<fs::path> linkFolders;
    int links = 0;
    while (!rest.empty()) {
        const bool ownName = rest.size() == ownLeft;
        const std::string name = std::move(rest.front());
        rest.pop_front();
        if (ownName)
            --ownLeft;
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            walked = walked.parent_path();
            if (ownName) {
                lastUp = walked;
                ownAfterLastUp = ownLeft;
            }
            continue;
        }
        const fs::path next = walked / name;
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            walked = next;
            continue;
        }
        if (++links > kMaxLinks)
            return {{}, fromUtf8(std::strerror(ELOOP)), ELOOP};
        if (!mayFollow(walked, st.st_uid))
            return {{}, L"the link " + fromUtf8(next.native()) +
                            L" belongs to another user in a folder everyone may write; it is not followed"};
        const fs::path target = fs::read_symlink(next, ec);
        if (ec) {
            walked = next;
            continue;
        }
        linkFolders.push_back(walked);
        if (target.is_absolute())
            walked = target.root_path();
        walkNext(rest, target);
    }
    fs::path named = start;
    if (!lastUp.empty()) {
        named = lastUp;
        for (std::size_t n = own.size() - ownAfterLastUp; n < own.size(); ++n)
            named /= own[n];
    }
    return {walked, {}, 0, std::move(linkFolders), std::move(named)};
}

SharedFolderLinks::Followed SharedFolderLinks::followFolder(const fs::path& path)
{
    if (!path.has_filename())
        return follow(path);
    Followed folder = follow(path.has_parent_path() ? path.parent_path() : fs::path("."));
    if (!folder.refusal.empty())
        return folder;
    folder.path /= path.filename();
    folder.named /= path.filename();
    return folder;
}

} // namespace cad
