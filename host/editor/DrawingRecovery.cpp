#include "host/editor/DrawingRecovery.h"

#include "host/editor/Autosave.h"
#include "host/editor/CommandLine.h"
#include "host/editor/DrawingLockNote.h"
#include "host/editor/ProfileManager.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/platform/Registry.h"
#include "host/platform/RegistryKey.h"
#include "host/ui/Dialog.h"
#include "host/ui/MessageBox.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <functional>
#include <string_view>
#include <vector>

namespace cad {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kComment = "999";
constexpr std::string_view kMarkWord = "cadhost-kept";
constexpr std::string_view kKeptExtension = ".sv$";
// The mark is the file's first two lines.
constexpr size_t kHeadBytes = 4096;

// Anything but printable ASCII, blanks and '%' as %XX: the mark is one line
// of plain text whatever the path holds, in any code page.
std::string encoded(std::string_view bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F && byte != '%') {
            text += c;
        } else {
            text += '%';
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0xF];
        }
    }
    return text;
}

std::optional<std::string> decoded(std::string_view text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + std::min(i + 3, text.size()), value, 16);
        if (ec != std::errc() || end != text.data() + i + 3)
            return std::nullopt;
        bytes += static_cast<char>(value);
        i += 2;
    }
    return bytes;
}

// The next line of the text (without CR LF), the text moved past it.
std::string_view nextLine(std::string_view& text)
{
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> found;
    while (!line.empty()) {
        const size_t end = line.find(' ');
        if (end != 0)
            found.push_back(line.substr(0, end));
        line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    }
    return found;
}

template <typename Number>
bool wholeNumber(std::string_view text, Number& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool isNewer(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

struct Candidate {
    fs::path file;
    timespec written {};
};

// A name a copy of the drawing may have: its name, then ".sv$" or "_...".
bool mayKeep(std::string_view name, std::string_view stem)
{
    return name.size() > stem.size() && name.starts_with(stem) && name.ends_with(kKeptExtension) &&
           (name[stem.size()] == '_' || name.substr(stem.size()) == kKeptExtension);
}

// The mark of the file at the name (named: what stands there, as found),
// when it is a regular file of the user's own (no link followed); it is
// read only when wanted says the file is worth it.
std::optional<DrawingRecovery::Mark> markAt(int folder, const char* name, struct stat& named,
                                            const std::function<bool(const struct stat&)>& wanted)
{
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid() || !wanted(named))
        return std::nullopt;
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string head(kHeadBytes, '\0');
    const ssize_t length = ::read(fd, head.data(), head.size());
    struct stat opened {};
    const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
    ::close(fd);
    if (!same || length <= 0)
        return std::nullopt;
    head.resize(static_cast<size_t>(length));
    return DrawingRecovery::markIn(head);
}

// The file at the name keeps work on the drawing: a regular file of the
// user's own, newer than since, marked as the drawing's by a session that
// no longer runs. Its time written, then.
std::optional<timespec> keepsWork(int folder, const char* name, const std::string& drawing, const timespec& since)
{
    struct stat named {};
    const auto mark = markAt(folder, name, named, [&](const struct stat& st) { return isNewer(st.st_mtim, since); });
    if (!mark || mark->drawing != drawing || mark->writer.runsHere())
        return std::nullopt;
    return named.st_mtim;
}

void lookIn(const fs::path& folder, const std::string& drawing, const timespec& since, std::optional<Candidate>& newest)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* entries = ::fdopendir(fd);
    if (!entries) {
        ::close(fd);
        return;
    }
    const std::string stem = fs::path(drawing).stem().native();
    while (const dirent* entry = ::readdir(entries)) {
        if (!mayKeep(entry->d_name, stem))
            continue;
        const auto written = keepsWork(fd, entry->d_name, drawing, since);
        if (written && (!newest || isNewer(*written, newest->written)))
            newest = Candidate{folder / entry->d_name, *written};
    }
    ::closedir(entries);
}

// The registry key that lists the fresh folders made for kept work.
std::wstring freshFoldersKey() { return std::wstring(ProfileManager::kProductKey) + L"\\KeptWork\\Folders"; }

// The automatic-save folder, the fresh folders noted when it was refused,
// and the drawing's own folder. The temporary folder itself is never
// listed: on a shared machine it holds many thousands of entries, and the
// look would cost what they are at every open. A noted folder that is gone
// is forgotten.
std::vector<fs::path> placesOf(const fs::path& drawing)
{
    std::vector<fs::path> places{Autosave::folder()};
    if (const RegistryKey noted = Registry::current().openKey(RegistryRoot::currentUser, freshFoldersKey()))
        for (const std::wstring& name : noted.valueNames()) {
            const fs::path folder = fsPath(name);
            struct stat st {};
            if (::lstat(folder.c_str(), &st) == 0)
                places.push_back(folder);
            else if (errno == ENOENT)
                noted.deleteValue(name);
        }
    places.push_back(drawing.parent_path());
    return places;
}

std::wstring localTime(const timespec& time)
{
    std::tm local {};
    ::localtime_r(&time.tv_sec, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return fromUtf8(text);
}

} // namespace

std::string DrawingRecovery::markOf(const std::wstring& drawing)
{
    return markOf(Mark{fsPath(drawing).native(), DrawingLockNote::thisSession()});
}

std::string DrawingRecovery::markOf(const Mark& mark)
{
    return std::string(kMarkWord) + " " + encoded(toUtf8(mark.writer.host)) + " " + std::to_string(mark.writer.pid) +
           " " + std::to_string(mark.writer.started) + " " + encoded(mark.drawing);
}

// "999", then "cadhost-kept HOST PID START DRAWING" at the file's start.
std::optional<DrawingRecovery::Mark> DrawingRecovery::markIn(std::string_view head)
{
    const std::string_view comment = nextLine(head);
    if (comment.find_first_not_of(' ') == std::string_view::npos ||
        comment.substr(comment.find_first_not_of(' ')) != kComment)
        return std::nullopt;
    const std::vector<std::string_view> fields = words(nextLine(head));
    if (fields.size() != 5 || fields[0] != kMarkWord)
        return std::nullopt;
    Mark mark;
    const auto host = decoded(fields[1]);
    const auto drawing = decoded(fields[4]);
    if (!host || !drawing || !wholeNumber(fields[2], mark.writer.pid) || !wholeNumber(fields[3], mark.writer.started))
        return std::nullopt;
    mark.writer.host = fromUtf8(*host);
    mark.drawing = *drawing;
    return mark;
}

bool DrawingRecovery::isThisSessions(const fs::path& file)
{
    const int folder = ::open(file.has_parent_path() ? file.parent_path().c_str() : ".",
                              O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    struct stat named {};
    const auto mark = markAt(folder, file.filename().c_str(), named, [](const struct stat&) { return true; });
    ::close(folder);
    const DrawingLockNote::Holder session = DrawingLockNote::thisSession();
    return mark && mark->writer.host == session.host && mark->writer.pid == session.pid &&
           mark->writer.started == session.started;
}

void DrawingRecovery::noteFreshFolder(const fs::path& folder)
{
    Registry::current().createKey(RegistryRoot::currentUser, freshFoldersKey()).setString(fromFsPath(folder), L"");
}

std::optional<DrawingRecovery::Kept> DrawingRecovery::newestFor(const std::wstring& drawing)
{
    const fs::path path = fsPath(drawing);
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0)
        return std::nullopt;
    std::optional<Candidate> newest;
    for (const fs::path& place : placesOf(path))
        lookIn(place, path.native(), file.st_mtim, newest);
    if (!newest)
        return std::nullopt;
    return Kept{newest->file, localTime(newest->written)};
}

std::wstring DrawingRecovery::question(const std::wstring& drawing, const Kept& kept)
{
    return L"图形 " + drawing + L" 有一份比它新的未保存改动:\n" + fromFsPath(kept.file) + L"(" + kept.written +
           L" 写入)。\n是否打开这份改动以恢复工作?(否:打开图形文件本身)";
}

std::optional<fs::path> DrawingRecovery::offer(const std::wstring& drawing)
{
    const auto kept = newestFor(drawing);
    if (!kept)
        return std::nullopt;
    if (MessageBox::ask(L"kept-work", question(drawing, *kept),
                        MessageBox::yesNo | MessageBox::iconQuestion | MessageBox::defaultButton2) == Dialog::kYes)
        return kept->file;
    CommandLine::instance().print(L"\nThe work kept in " + fromFsPath(kept->file) + L" stays there; it is offered again whenever " +
                                  drawing + L" opens, until the drawing is saved.\n");
    return std::nullopt;
}

} // namespace cad
