#include "host/editor/DrawingLockNote.h"

#include "host/platform/CodePage.h"
#include "host/platform/FileKind.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>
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
std::optional<std::uint64_t> startIn(const std::string& statFile)
{
    std::ifstream in(statFile);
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

std::optional<std::uint64_t> processStart(int pid) { return startIn("/proc/" + std::to_string(pid) + "/stat"); }

template <typename Number>
Number numberOf(std::string_view text)
{
    Number value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// This process as the /proc of this host numbers it, which is how every
// session on the host reads a note's process: in a process namespace that
// kept the machine's /proc (unshare --pid without --mount-proc) getpid()
// is the namespace's number, 1 or 2 in every such namespace alike, and
// /proc/2 the machine's process 2. /proc/self leads to this process
// whatever the namespace.
int ownProcessId()
{
    char link[32] = {};
    const ssize_t length = ::readlink("/proc/self", link, sizeof link - 1);
    const int pid = length > 0 ? numberOf<int>(std::string_view(link, static_cast<size_t>(length))) : 0;
    return pid > 0 ? pid : ::getpid();
}

// Whether /proc numbers processes as this process's namespace does, so that
// kill() and /proc name the same process.
bool procIsThisNamespaces() { return ownProcessId() == ::getpid(); }

// Whether a process of the id runs, as /proc numbers it. Where /proc is
// this namespace's, kill() asks (a process of another user that /proc hides
// still counts); elsewhere only /proc can tell.
bool processRuns(int pid)
{
    if (procIsThisNamespaces())
        return ::kill(pid, 0) == 0 || errno != ESRCH;
    struct stat st {};
    return ::stat(("/proc/" + std::to_string(pid)).c_str(), &st) == 0 || errno != ENOENT;
}

// A name for this process no other session shares, whatever ids and start
// times process namespaces give: 64 random bits in hex, made anew by a
// forked process.
std::string ownSessionId()
{
    static pid_t madeFor = 0;
    static std::string id;
    if (madeFor != ::getpid()) {
        std::uint64_t bits = 0;
        if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits))
            bits = (static_cast<std::uint64_t>(std::random_device()()) << 32) ^ std::random_device()();
        char text[17] = {};
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
        id = text;
        madeFor = ::getpid();
    }
    return id;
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
    const DrawingLockNote::Holder session = DrawingLockNote::thisSession();
    return toUtf8(session.user) + "\n" + toUtf8(session.host) + "\n" + toUtf8(session.opened) + "\n" +
           std::to_string(session.pid) + "\n" + std::to_string(session.started) + "\n";
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    // Leaves errno as it was: a caller reads it after the descriptor went.
    void close()
    {
        const int error = errno;
        if (fd_ >= 0)
            ::close(fd_);
        errno = error;
    }

    int fd_;
};

// What stands at the note's name.
struct AtName {
    enum class Kind {
        // Nothing, or it changed while it was read: look again.
        gone,
        note,
        // A note that may not be read: someone's all the same, naming nobody.
        unreadable,
        // Something that is no regular file (a link is not followed).
        noNote,
    };
    Kind kind = Kind::gone;
    DrawingLockNote::Holder holder;
    struct stat named {};
    // The note, open for reading: its lock is taken before it is removed.
    Descriptor note;
};

AtName readNote(int folder, const std::string& name)
{
    AtName at;
    if (::fstatat(folder, name.c_str(), &at.named, AT_SYMLINK_NOFOLLOW) != 0) {
        at.kind = errno == ENOENT ? AtName::Kind::gone : AtName::Kind::unreadable;
        return at;
    }
    if (!S_ISREG(at.named.st_mode)) {
        at.kind = AtName::Kind::noNote;
        return at;
    }
    Descriptor fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        at.kind = errno == ENOENT || errno == ELOOP ? AtName::Kind::gone : AtName::Kind::unreadable;
        return at;
    }
    std::string text(kMaxNoteBytes, '\0');
    size_t length = 0;
    while (length < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + length, text.size() - length);
        if (n <= 0)
            break;
        length += static_cast<size_t>(n);
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !sameFile(opened, at.named))
        return at;
    text.resize(length);
    at.kind = AtName::Kind::note;
    at.holder = DrawingLockNote::holderIn(text);
    at.note = std::move(fd);
    return at;
}

// Removes the file at the name when it is still that file.
bool removeIfSame(int folder, const std::string& name, dev_t device, ino_t inode)
{
    struct stat now {};
    return ::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == device &&
           now.st_ino == inode && ::unlinkat(folder, name.c_str(), 0) == 0;
}

std::function<void(DrawingLockNote::Step)>& stepHook()
{
    static std::function<void(DrawingLockNote::Step)> hook;
    return hook;
}

void reach(DrawingLockNote::Step step)
{
    if (stepHook())
        stepHook()(step);
}

enum class Removal {
    removed,
    // The name holds another file now: look again.
    changed,
    // Another taker holds the note's lock (or its session lives on in
    // another process namespace).
    busy,
    // The lock cannot be taken at all: nothing tells that the note's
    // session ended, so it counts as a live one.
    unlockable,
    refused,
};

// The note opened again for writing where the user may, else as it was
// read: a network file system's flock (NFS: a byte-range lock) takes an
// exclusive lock only through a descriptor open for writing.
Descriptor lockable(int folder, const std::string& name, const AtName& note)
{
    Descriptor writable(::openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (writable.get() >= 0 && ::fstat(writable.get(), &opened) == 0 && sameFile(opened, note.named))
        return writable;
    return Descriptor(::dup(note.note.get()));
}

// Removes an ended session's note, holding its lock: its own session held
// it while it lived, and every taker takes it first, so no other taker
// removes it or puts a note of its own at the name meanwhile.
Removal removeStale(int folder, const std::string& name, const AtName& stale)
{
    reach(DrawingLockNote::Step::judged);
    const Descriptor lock = lockable(folder, name, stale);
    if (lock.get() < 0 || ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
        return lock.get() >= 0 && errno == EWOULDBLOCK ? Removal::busy : Removal::unlockable;
    struct stat now {};
    if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(now, stale.named))
        return Removal::changed;
    reach(DrawingLockNote::Step::removing);
    if (::unlinkat(folder, name.c_str(), 0) == 0)
        return Removal::removed;
    return errno == ENOENT ? Removal::changed : Removal::refused;
}

// How often a taker looks at the name, and how long it waits between two
// looks while another taker holds a stale note's lock (for a moment: it
// checks the name and removes the note).
constexpr int kLooks = 20;
constexpr auto kTakerWait = std::chrono::milliseconds(10);

// The folder of the note, held open (no descriptor when it cannot be).
Descriptor folderOf(const fs::path& note)
{
    const fs::path folder = note.has_parent_path() ? note.parent_path() : fs::path(".");
    return Descriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

void say(std::wstring* blocked, std::wstring why)
{
    if (blocked)
        *blocked = std::move(why);
}

} // namespace

DrawingLockNote::Holder DrawingLockNote::thisSession()
{
    Holder session;
    session.user = fromUtf8(userName());
    session.host = fromUtf8(hostName());
    session.opened = fromUtf8(localTimeNow());
    session.pid = ownProcessId();
    session.started = startIn("/proc/self/stat").value_or(0);
    session.session = ownSessionId();
    return session;
}

DrawingLockNote::Holder DrawingLockNote::holderIn(std::string_view text)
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
    Holder holder;
    holder.user = shownField(lines[0]);
    holder.host = shownField(lines[1]);
    holder.opened = shownField(lines[2]);
    holder.pid = numberOf<int>(lines[3]);
    holder.started = numberOf<std::uint64_t>(lines[4]);
    return holder;
}

bool DrawingLockNote::Holder::runsHere() const { return host == fromUtf8(hostName()) && !hasEnded(); }

bool DrawingLockNote::Holder::isThisSession() const
{
    const Holder self = thisSession();
    return host == self.host && pid == self.pid && started == self.started &&
           (session.empty() || session == self.session);
}

bool DrawingLockNote::Holder::hasEnded() const
{
    if (pid <= 0 || host != fromUtf8(hostName()))
        return false;
    if (!processRuns(pid))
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

std::unique_ptr<DrawingLockNote> DrawingLockNote::take(const fs::path& drawing, std::optional<Holder>& heldBy,
                                                      std::wstring* blocked)
{
    heldBy.reset();
    say(blocked, {});
    const fs::path note = pathOf(drawing);
    if (note.empty())
        return nullptr;
    Descriptor folder = folderOf(note);
    if (folder.get() < 0)
        return nullptr;
    const std::string name = note.filename().native();
    const std::wstring shown = fromFsPath(note);
    std::optional<Holder> taking;
    for (int look = 0; look < kLooks; ++look) {
        const int made = ::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (made >= 0)
            return written(folder.release(), made, name);
        if (errno != EEXIST)
            return nullptr;
        AtName at = readNote(folder.get(), name);
        switch (at.kind) {
        case AtName::Kind::gone: continue;
        case AtName::Kind::unreadable: heldBy = Holder(); return nullptr;
        case AtName::Kind::noNote:
            say(blocked, L"the note's name " + shown + L" holds " +
                             (S_ISLNK(at.named.st_mode) ? L"a link" : fileKindOf(at.named.st_mode)) + L", not a note");
            return nullptr;
        case AtName::Kind::note: break;
        }
        if (!at.holder.hasEnded()) {
            heldBy = at.holder;
            return nullptr;
        }
        taking.reset();
        switch (removeStale(folder.get(), name, at)) {
        case Removal::removed:
        case Removal::changed: continue;
        case Removal::busy:
            taking = at.holder;
            std::this_thread::sleep_for(kTakerWait);
            continue;
        case Removal::unlockable: heldBy = at.holder; return nullptr;
        case Removal::refused: {
            const int error = errno;
            say(blocked, shown + L" is the note of an ended session (" + at.holder.describe() +
                             L") and cannot be removed (" + fromUtf8(std::strerror(error)) + L")");
            return nullptr;
        }
        }
    }
    // A note whose lock stays taken is a live session's after all.
    if (taking)
        heldBy = taking;
    else
        say(blocked, shown + L" changed again and again while it was read");
    return nullptr;
}

std::optional<DrawingLockNote::Holder> DrawingLockNote::liveHolder(const fs::path& drawing)
{
    const fs::path note = pathOf(drawing);
    if (note.empty())
        return std::nullopt;
    const Descriptor folder = folderOf(note);
    if (folder.get() < 0)
        return std::nullopt;
    const AtName at = readNote(folder.get(), note.filename().native());
    if (at.kind == AtName::Kind::unreadable)
        return Holder();
    if (at.kind == AtName::Kind::note && !at.holder.hasEnded())
        return at.holder;
    return std::nullopt;
}

void DrawingLockNote::setStepHook(std::function<void(Step)> hook) { stepHook() = std::move(hook); }

std::unique_ptr<DrawingLockNote> DrawingLockNote::written(int folder, int made, const std::string& name)
{
    Descriptor folderFd(folder);
    const std::string text = noteText();
    struct stat madeStat {};
    const bool known = ::fstat(made, &madeStat) == 0;
    const bool whole = known && ::write(made, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Closed to learn that it was written (a network folder says so only
    // then), and opened again to be held and locked: for writing, as a
    // network file system locks only such a descriptor (a umask that takes
    // the owner's write bit leaves reading).
    if (::close(made) == 0 && whole) {
        constexpr int kHeld = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        Descriptor held(::openat(folder, name.c_str(), O_RDWR | kHeld));
        if (held.get() < 0 && errno == EACCES)
            held = Descriptor(::openat(folder, name.c_str(), O_RDONLY | kHeld));
        struct stat heldStat {};
        if (held.get() >= 0 && ::fstat(held.get(), &heldStat) == 0 && sameFile(heldStat, madeStat)) {
            // A file system that keeps no locks at all (ENOLCK) leaves the
            // note unlocked: it still tells every session that can see
            // this process.
            ::flock(held.get(), LOCK_EX | LOCK_NB);
            return std::unique_ptr<DrawingLockNote>(
                new DrawingLockNote(folderFd.release(), held.release(), name, madeStat.st_dev, madeStat.st_ino));
        }
    }
    // A note cut short (a full disk) would tell nobody anything.
    if (known)
        removeIfSame(folder, name, madeStat.st_dev, madeStat.st_ino);
    return nullptr;
}

DrawingLockNote::DrawingLockNote(int folder, int note, std::string name, std::uint64_t device, std::uint64_t inode)
    : folder_(folder), note_(note), name_(std::move(name)), device_(device), inode_(inode)
{
}

DrawingLockNote::~DrawingLockNote()
{
    // Removed while still locked: no taker comes between the look and the removal.
    removeIfSame(folder_, name_, static_cast<dev_t>(device_), static_cast<ino_t>(inode_));
    ::close(note_);
    ::close(folder_);
}

} // namespace cad
