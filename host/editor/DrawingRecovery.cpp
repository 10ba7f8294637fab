#include "host/editor/DrawingRecovery.h"

#include "host/editor/Autosave.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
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
// Words after the drawing: what the copy was made from, and the session's
// random name. Words a later host may add are passed over.
constexpr std::string_view kSessionWord = "session=";
constexpr std::string_view kMadeFromWord = "from=";
constexpr std::string_view kReadOnlyWord = "read-only";
constexpr std::string_view kKeptExtension = ".sv$";
// The mark is the file's first two lines.
constexpr size_t kHeadBytes = 4096;

constexpr const wchar_t* kKeptWorkKind = L"kept-work";
constexpr const wchar_t* kOlderKeptWorkKind = L"old-kept-work";
// The last lines of the offers, which a script names them by.
constexpr const wchar_t* kKeptWorkQuestion = L"是否打开这份改动以恢复工作?(否:打开图形文件本身)";
constexpr const wchar_t* kOlderKeptWorkQuestion = L"是否仍打开这份旧版本上的改动?(否:打开图形文件本身)";

// Declared as the host loads: whichever offer comes first, the words of
// the other are known.
[[maybe_unused]] const bool keptWorkKindsDeclared = [] {
    MessageBox::declareKind(kKeptWorkKind, kKeptWorkQuestion);
    MessageBox::declareKind(kOlderKeptWorkKind, kOlderKeptWorkQuestion);
    return true;
}();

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
    DrawingRecovery::Mark mark;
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
// no longer runs. Its time written and mark, then.
std::optional<Candidate> keepsWork(int folder, const char* name, const std::string& drawing, const timespec& since)
{
    struct stat named {};
    const auto mark = markAt(folder, name, named, [&](const struct stat& st) { return isNewer(st.st_mtim, since); });
    if (!mark || mark->drawing != drawing || mark->writer.runsHere())
        return std::nullopt;
    return Candidate{name, named.st_mtim, *mark};
}

// The newest candidates found so far: of those made from the version the
// drawing's file holds (or not saying), and of those made from an older one.
struct Newest {
    std::optional<Candidate> current;
    std::optional<Candidate> older;
};

void lookIn(const fs::path& folder, const std::string& drawing, const timespec& since,
            const std::optional<DrawingFileStamp>& fileNow, Newest& newest)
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
        auto found = keepsWork(fd, entry->d_name, drawing, since);
        if (!found)
            continue;
        const bool older = found->mark.madeFrom && !(fileNow && fileNow->sameVersion(*found->mark.madeFrom));
        std::optional<Candidate>& slot = older ? newest.older : newest.current;
        if (!slot || isNewer(found->written, slot->written)) {
            found->file = folder / entry->d_name;
            slot = std::move(found);
        }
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

bool isSessionName(std::string_view text)
{
    return !text.empty() && text.size() <= 32 &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A word of the mark after the drawing, into the mark; false when it is one
// of ours that does not read as such.
bool readWord(std::string_view word, DrawingRecovery::Mark& mark)
{
    if (word == kReadOnlyWord) {
        mark.readOnly = true;
    } else if (word.starts_with(kSessionWord)) {
        word.remove_prefix(kSessionWord.size());
        if (!isSessionName(word))
            return false;
        mark.writer.session = word;
    } else if (word.starts_with(kMadeFromWord)) {
        mark.madeFrom = DrawingFileStamp::ofVersion(word.substr(kMadeFromWord.size()));
        if (!mark.madeFrom)
            return false;
    }
    return true;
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

std::string DrawingRecovery::markOf(const Document& doc)
{
    // A drawing never saved is named by its title, which no file's full
    // path matches.
    const std::wstring drawing = doc.isNamedDrawing() ? doc.fileName() : doc.docTitle();
    return markOf(Mark{fsPath(drawing).native(), DrawingLockNote::thisSession(), doc.diskStamp(), doc.isReadOnly()});
}

std::string DrawingRecovery::markOf(const Mark& mark)
{
    std::string text = std::string(kMarkWord) + " " + encoded(toUtf8(mark.writer.host)) + " " +
                       std::to_string(mark.writer.pid) + " " + std::to_string(mark.writer.started) + " " +
                       encoded(mark.drawing);
    if (!mark.writer.session.empty())
        text += " " + std::string(kSessionWord) + mark.writer.session;
    if (mark.madeFrom)
        text += " " + std::string(kMadeFromWord) + mark.madeFrom->version();
    if (mark.readOnly)
        text += " " + std::string(kReadOnlyWord);
    return text;
}

// "999", then "cadhost-kept HOST PID START DRAWING [session=ID] [from=VERSION]
// [read-only]" at the file's start.
std::optional<DrawingRecovery::Mark> DrawingRecovery::markIn(std::string_view head)
{
    const std::string_view comment = nextLine(head);
    if (comment.find_first_not_of(' ') == std::string_view::npos ||
        comment.substr(comment.find_first_not_of(' ')) != kComment)
        return std::nullopt;
    const std::vector<std::string_view> fields = words(nextLine(head));
    if (fields.size() < 5 || fields[0] != kMarkWord)
        return std::nullopt;
    Mark mark;
    const auto host = decoded(fields[1]);
    const auto drawing = decoded(fields[4]);
    if (!host || !drawing || !wholeNumber(fields[2], mark.writer.pid) || !wholeNumber(fields[3], mark.writer.started))
        return std::nullopt;
    mark.writer.host = fromUtf8(*host);
    mark.drawing = *drawing;
    for (size_t i = 5; i < fields.size(); ++i)
        if (!readWord(fields[i], mark))
            return std::nullopt;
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
    // Every copy this session writes names it; one that names no session
    // is an earlier host's, whatever process it names.
    return mark && !mark->writer.session.empty() && mark->writer.isThisSession();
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
    const auto fileNow = DrawingFileStamp::of(path);
    Newest newest;
    for (const fs::path& place : placesOf(path))
        lookIn(place, path.native(), file.st_mtim, fileNow, newest);
    const std::optional<Candidate>& found = newest.current ? newest.current : newest.older;
    if (!found)
        return std::nullopt;
    return Kept{found->file, localTime(found->written), !newest.current, found->mark.madeFrom, found->mark.readOnly};
}

std::wstring DrawingRecovery::question(const std::wstring& drawing, const Kept& kept)
{
    const std::wstring file = fromFsPath(kept.file) + L"(" + kept.written + L" 写入)。\n";
    const std::wstring readOnly = kept.readOnly ? L"留下它的任务以只读方式打开了这个图形。\n" : L"";
    if (kept.older)
        return L"图形 " + drawing + L" 有一份基于它的旧版本的未保存改动:\n" + file +
               L"这份改动做出之后, 图形文件已被另行保存: 打开它就没有那之后保存的工作。\n" + readOnly +
               kOlderKeptWorkQuestion;
    return L"图形 " + drawing + L" 有一份比它新的未保存改动:\n" + file + readOnly + kKeptWorkQuestion;
}

std::wstring DrawingRecovery::kindOf(const Kept& kept) { return kept.older ? kOlderKeptWorkKind : kKeptWorkKind; }

std::optional<DrawingRecovery::Kept> DrawingRecovery::offer(const std::wstring& drawing)
{
    const auto kept = newestFor(drawing);
    if (!kept)
        return std::nullopt;
    if (MessageBox::ask(kindOf(*kept), question(drawing, *kept),
                        MessageBox::yesNo | MessageBox::iconQuestion | MessageBox::defaultButton2) == Dialog::kYes)
        return kept;
    CommandLine::instance().print(L"\nThe work kept in " + fromFsPath(kept->file) + L" stays there; it is offered again whenever " +
                                  drawing + L" opens, until the drawing is saved.\n");
    return std::nullopt;
}

} // namespace cad
