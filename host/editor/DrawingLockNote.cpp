#include "host/editor/DrawingLockNote.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace cad {

namespace fs = std::filesystem;

namespace {

const char* const kNoteExtension = ".dwl";
// A note is a few short lines; more is no note of ours to show.
constexpr size_t kMaxNoteBytes = 4096;
constexpr size_t kMaxFieldLength = 80;

std::string hostName()
{
    char name[256] = {};
    return ::gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

std::string userName()
{
    const passwd* user = ::getpwuid(::geteuid());
    return user ? std::string(user->pw_name) : std::to_string(::geteuid());
}

std::string localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// When the process started, in clock ticks after boot (field 22 of its
// stat line, counted after the program name, which may hold anything).
std::optional<std::uint64_t> processStart(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22 && fields >> field; ++number)
        if (number == 22) {
            std::uint64_t ticks = 0;
            const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), ticks);
            if (ec == std::errc() && end == field.data() + field.size())
                return ticks;
        }
    return std::nullopt;
}

template <typename Number>
Number numberOf(std::string_view text)
{
    Number value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// A line of someone else's note as it may be shown: printable characters
// only (no escape sequence reaches a terminal), and not too many.
std::wstring shownField(std::string_view bytes)
{
    std::wstring shown;
    for (wchar_t c : fromUtf8(bytes))
        if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && shown.size() < kMaxFieldLength)
            shown += c;
    return shown;
}

std::string noteText()
{
    const int pid = ::getpid();
    const auto started = processStart(pid);
    return userName() + "\n" + hostName() + "\n" + localTimeNow() + "\n" + std::to_string(pid) + "\n" +
           std::to_string(started.value_or(0)) + "\n";
}

DrawingLockNote::Holder holderOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty() && lines.size() < 5) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    lines.resize(5);
    DrawingLockNote::Holder holder;
    holder.user = shownField(lines[0]);
    holder.host = shownField(lines[1]);
    holder.opened = shownField(lines[2]);
    holder.pid = numberOf<int>(lines[3]);
    holder.started = numberOf<std::uint64_t>(lines[4]);
    return holder;
}

struct FoundNote {
    DrawingLockNote::Holder holder;
    dev_t device;
    ino_t inode;
};

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The note at the name; none when the name holds no regular file (a link
// is not followed, a pipe or a device not opened). A note that may not be
// read is someone's all the same: it names nobody.
std::optional<FoundNote> readNote(int folder, const std::string& name)
{
    struct stat named {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
        return std::nullopt;
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES ? std::optional<FoundNote>(FoundNote{{}, named.st_dev, named.st_ino}) : std::nullopt;
    std::string text(kMaxNoteBytes, '\0');
    size_t length = 0;
    while (length < text.size()) {
        const ssize_t n = ::read(fd, text.data() + length, text.size() - length);
        if (n <= 0)
            break;
        length += static_cast<size_t>(n);
    }
    struct stat opened {};
    const bool same = ::fstat(fd, &opened) == 0 && sameFile(opened, named);
    ::close(fd);
    if (!same)
        return std::nullopt;
    text.resize(length);
    return FoundNote{holderOf(text), named.st_dev, named.st_ino};
}

// Removes the file at the name when it is still that file.
bool removeIfSame(int folder, const std::string& name, dev_t device, ino_t inode)
{
    struct stat now {};
    return ::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == device &&
           now.st_ino == inode && ::unlinkat(folder, name.c_str(), 0) == 0;
}

} // namespace

bool DrawingLockNote::Holder::hasEnded() const
{
    if (pid <= 0 || host != fromUtf8(hostName()))
        return false;
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    const auto start = started != 0 ? processStart(pid) : std::nullopt;
    return start && *start != started;
}

std::wstring DrawingLockNote::Holder::describe() const
{
    std::wstring text = user.empty() ? std::wstring(L"someone") : user;
    if (!host.empty())
        text += L" on " + host;
    if (pid > 0)
        text += L", process " + std::to_wstring(pid);
    if (!opened.empty())
        text += L", since " + opened;
    return text;
}

fs::path DrawingLockNote::pathOf(const fs::path& drawing)
{
    if (equalsNoCase(fromFsPath(drawing.extension()), fromUtf8(kNoteExtension)))
        return {};
    return fs::path(drawing).replace_extension(kNoteExtension);
}

std::unique_ptr<DrawingLockNote> DrawingLockNote::take(const fs::path& drawing, std::optional<Holder>& heldBy)
{
    heldBy.reset();
    const fs::path note = pathOf(drawing);
    if (note.empty())
        return nullptr;
    const fs::path folderPath = note.has_parent_path() ? note.parent_path() : fs::path(".");
    const int folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return nullptr;
    const std::string name = note.filename().native();
    const std::string text = noteText();
    // Twice at most: once more after a note of an ended session went.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            struct stat made {};
            const bool known = ::fstat(fd, &made) == 0;
            const bool written = known && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (::close(fd) == 0 && written)
                return std::unique_ptr<DrawingLockNote>(new DrawingLockNote(folder, name, made.st_dev, made.st_ino));
            // A note cut short (a full disk) would tell nobody anything.
            if (known)
                removeIfSame(folder, name, made.st_dev, made.st_ino);
            break;
        }
        if (errno != EEXIST)
            break;
        const auto found = readNote(folder, name);
        if (!found)
            break;
        if (!found->holder.hasEnded()) {
            heldBy = found->holder;
            break;
        }
        if (!removeIfSame(folder, name, found->device, found->inode))
            break;
    }
    ::close(folder);
    return nullptr;
}

DrawingLockNote::DrawingLockNote(int folder, std::string name, std::uint64_t device, std::uint64_t inode)
    : folder_(folder), name_(std::move(name)), device_(device), inode_(inode)
{
}

DrawingLockNote::~DrawingLockNote()
{
    removeIfSame(folder_, name_, static_cast<dev_t>(device_), static_cast<ino_t>(inode_));
    ::close(folder_);
}

} // namespace cad
