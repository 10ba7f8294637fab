/*
 * Copies, moves, deletes and renames files and folders named by a path whose last part may hold
 * wildcards. Copy and Move share TransferAll, which lists the sources, settles the destination and
 * calls CopyItem or MoveItem through a member pointer. Those two recurse into folders and report
 * an Outcome, in which a declined replacement counts as done so that the walk goes on. The public
 * methods reduce this to a bool, and work finished before a failure is not undone.
 */
#include "appcommon/CShellFileOperation.h"

#include "host/platform/CodePage.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "host/ui/Dialog.h"
#include "host/ui/MessageBox.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

// symlink_status does not follow links, so a link whose target is gone still exists here. An item
// whose status cannot be read counts as absent.
bool ShellItemExists(const fs::path& item)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(item, ec));
}

// A folder itself, not a link to one: links are copied, moved and deleted
// as links.
bool IsShellFolder(const fs::path& item)
{
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(item, ec));
}

// Whether the path is the folder or lies below it.
bool IsSameOrBelow(const fs::path& path, const fs::path& folder)
{
    // The paths are compared name by name, not as text: "/a/bc" is not below "/a/b".
    // weakly_canonical accepts a path whose last parts do not exist yet, as a copy's target often
    // does not.
    std::error_code ec;
    const fs::path inner = fs::weakly_canonical(path, ec);
    const fs::path outer = fs::weakly_canonical(folder, ec);
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

std::vector<fs::path> FolderEntries(const fs::path& folder)
{
    // The list is complete before the caller touches an entry, so moving entries away does not
    // disturb a running directory iterator.
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::wstring ShellItemText(const fs::path& item)
{
    return cad::fromFsPath(item);
}

bool AskYesNo(const std::wstring& text, const std::wstring& caption)
{
    return cad::MessageBox::show(text, caption, cad::MessageBox::yesNo | cad::MessageBox::iconQuestion) ==
           cad::Dialog::kYes;
}

} // namespace

CShellFileOperation::CShellFileOperation(unsigned flags) : m_nFlags(flags) {}

CShellFileOperation::~CShellFileOperation() = default;

bool CShellFileOperation::HasWildcard(const std::wstring& path)
{
    // Only the last name counts: "a*b/c.txt" has no wildcard, "a/b?.txt" has one.
    const size_t nameStart = path.find_last_of(L"\\/");
    return path.find_first_of(L"*?", nameStart == std::wstring::npos ? 0 : nameStart + 1) != std::wstring::npos;
}

std::vector<fs::path> CShellFileOperation::Matches(const std::wstring& path)
{
    if (!HasWildcard(path)) {
        // "dir/" has an empty filename, and TransferAll would then build a target that names the
        // destination folder itself. The root has no name to fall back on and stays as it is.
        fs::path item = cad::fsPath(path);
        if (!item.has_filename() && item != item.root_path())
            item = item.parent_path(); // a folder given with a closing separator
        return ShellItemExists(item) ? std::vector<fs::path>{item} : std::vector<fs::path>{};
    }
    const std::wstring resolved = cad::resolvePath(path);
    const size_t cut = resolved.find_last_of(L'/');
    const std::wstring folder = cut == std::wstring::npos ? L"." : cut == 0 ? L"/" : resolved.substr(0, cut);
    const std::wstring pattern = cut == std::wstring::npos ? resolved : resolved.substr(cut + 1);
    std::vector<fs::path> matches = FolderEntries(cad::fsPath(folder));
    std::erase_if(matches, [&pattern](const fs::path& entry) {
        return !cad::matchesWildcard(cad::fromFsPath(entry.filename()), pattern);
    });
    return matches;
}

std::vector<fs::path> CShellFileOperation::Sources(const std::wstring& source) const
{
    std::vector<fs::path> sources = Matches(source);
    // A folder named without wildcards passes even with kFilesOnly.
    if ((m_nFlags & kFilesOnly) && HasWildcard(source))
        std::erase_if(sources, IsShellFolder);
    return sources;
}

bool CShellFileOperation::Copy(const std::wstring& source, const std::wstring& destination)
{
    return TransferAll(source, destination, &CShellFileOperation::CopyItem);
}

bool CShellFileOperation::Move(const std::wstring& source, const std::wstring& destination)
{
    return TransferAll(source, destination, &CShellFileOperation::MoveItem);
}

bool CShellFileOperation::Delete(const std::wstring& path)
{
    const std::vector<fs::path> items = Sources(path);
    // The user is asked once for the whole list, and not at all when nothing matched.
    if (items.empty() || (Asks() && !ConfirmDelete(items)))
        return false;
    for (const fs::path& item : items) {
        std::error_code ec;
        fs::remove_all(item, ec);
        if (ec)
            return false;
    }
    return true;
}

bool CShellFileOperation::Rename(const std::wstring& source, const std::wstring& destination)
{
    if (HasWildcard(source) || HasWildcard(destination))
        return false;
    const std::vector<fs::path> items = Matches(source);
    const fs::path target = cad::fsPath(destination);
    // fs::rename can silently replace an existing file, so a taken name is refused beforehand.
    if (items.empty() || ShellItemExists(target))
        return false;
    std::error_code ec;
    // Unlike MoveItem, this has no fallback to copying: a target on another file system makes it
    // fail.
    fs::rename(items.front(), target, ec);
    return !ec;
}

bool CShellFileOperation::TransferAll(const std::wstring& source, const std::wstring& destination, Transfer transfer)
{
    const std::vector<fs::path> sources = Sources(source);
    if (sources.empty())
        return false;
    const fs::path destinationPath = cad::fsPath(destination);
    // Several sources, or one chosen by a wildcard, go into the destination
    // folder; so does one source given to an existing folder.
    const bool intoFolder = HasWildcard(source) || fs::is_directory(destinationPath);
    // An existing folder passes without a question, so this asks only when a wildcard source meets
    // a missing destination.
    if (intoFolder && !EnsureFolder(destinationPath))
        return false;
    for (const fs::path& from : sources) {
        // "/a/x.dwg" given to the existing folder "/b" becomes "/b/x.dwg"; given to the free name
        // "/b/y.dwg" it takes that name.
        const fs::path to = intoFolder ? destinationPath / from.filename() : destinationPath;
        // A folder into itself would never end; a file onto itself is no copy.
        if (IsSameOrBelow(to, from) || (!intoFolder && !EnsureFolder(to.parent_path())))
            return false;
        if ((this->*transfer)(from, to) != Outcome::done)
            return false;
    }
    return true;
}

CShellFileOperation::Outcome CShellFileOperation::CopyItem(const fs::path& from, const fs::path& to)
{
    if (IsShellFolder(from)) {
        std::error_code ec;
        // An existing folder is merged into and a missing one created. A file or a link in its
        // place fails, even a link to a folder.
        if (ShellItemExists(to) ? !IsShellFolder(to) : !fs::create_directory(to, ec))
            return Outcome::failed;
        for (const fs::path& entry : FolderEntries(from)) {
            const Outcome outcome = CopyItem(entry, to / entry.filename());
            if (outcome != Outcome::done)
                return outcome;
        }
        return Outcome::done;
    }
    if (ShellItemExists(to)) {
        if (IsShellFolder(to))
            return Outcome::failed;
        const Answer answer = ConfirmReplace(to);
        if (answer != Answer::replace)
            return answer == Answer::skip ? Outcome::done : Outcome::stopped;
    }
    return CopyOneFile(from, to) ? Outcome::done : Outcome::failed;
}

CShellFileOperation::Outcome CShellFileOperation::MoveItem(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!ShellItemExists(to)) {
        // A rename moves a whole folder in one step, so copying is left to the one error that
        // calls for it.
        fs::rename(from, to, ec);
        if (ec != std::errc::cross_device_link)
            return ec ? Outcome::failed : Outcome::done;
        // Another file system: copy, then let the source go.
        const Outcome copied = CopyItem(from, to);
        // The source is removed only after the copy reports done. Otherwise ec still holds the
        // cross-device error, which is why the return tests copied first.
        if (copied == Outcome::done)
            fs::remove_all(from, ec);
        return copied != Outcome::done ? copied : ec ? Outcome::failed : Outcome::done;
    }
    if (IsShellFolder(from) && IsShellFolder(to)) {
        // Merged item by item; a file kept back keeps its folder.
        for (const fs::path& entry : FolderEntries(from)) {
            const Outcome outcome = MoveItem(entry, to / entry.filename());
            if (outcome != Outcome::done)
                return outcome;
        }
        // remove refuses a folder that still has entries, where remove_all would delete the
        // skipped files too. The outcome is done either way.
        fs::remove(from, ec);
        return Outcome::done;
    }
    if (IsShellFolder(from) || IsShellFolder(to))
        return Outcome::failed;
    const Answer answer = ConfirmReplace(to);
    if (answer != Answer::replace)
        return answer == Answer::skip ? Outcome::done : Outcome::stopped;
    fs::rename(from, to, ec);
    // After a successful copy ec takes the result of remove; after a failed one it keeps the
    // cross-device error, so the move reports failure.
    if (ec == std::errc::cross_device_link && CopyOneFile(from, to))
        fs::remove(from, ec);
    return ec ? Outcome::failed : Outcome::done;
}

bool CShellFileOperation::CopyOneFile(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // "plan.dwg" is written as ".plan.dwg.copying" in the same folder, so the closing rename stays
    // within one file system and the target never holds half a file.
    fs::path partial = to;
    partial.replace_filename(to.filename().string().insert(0, 1, '.') + ".copying");
    // A leftover from an interrupted copy would make copy_file fail, since by default it does not
    // overwrite.
    fs::remove(partial, ec);
    if (fs::is_symlink(fs::symlink_status(from, ec)))
        fs::copy_symlink(from, partial, ec);
    else
        fs::copy_file(from, partial, ec);
    if (!ec)
        fs::rename(partial, to, ec);
    if (ec) {
        // A separate error code, because a successful remove would clear ec and turn the failed
        // copy into a success.
        std::error_code ignored;
        fs::remove(partial, ignored);
    }
    return !ec;
}

CShellFileOperation::Answer CShellFileOperation::ConfirmReplace(const fs::path& target) const
{
    if (!Asks())
        return Answer::replace;
    const int answer =
        cad::MessageBox::show(cad::format(L"此位置已有\"%s\"。\n要用新的替换它吗?", ShellItemText(target).c_str()),
                              L"确认文件替换", cad::MessageBox::yesNoCancel | cad::MessageBox::iconWarning);
    // Any answer other than yes or no stops the operation.
    return answer == cad::Dialog::kYes ? Answer::replace : answer == cad::Dialog::kNo ? Answer::skip : Answer::stop;
}

bool CShellFileOperation::ConfirmCreateFolder(const fs::path& folder) const
{
    // kNoConfirmation alone does not silence this question; it has its own flag.
    return (m_nFlags & kNoConfirmMkdir) ||
           AskYesNo(cad::format(L"文件夹\"%s\"不存在。\n要创建它吗?", ShellItemText(folder).c_str()),
                    L"确认创建文件夹");
}

bool CShellFileOperation::ConfirmDelete(const std::vector<fs::path>& items) const
{
    const std::wstring text = items.size() == 1
                                  ? cad::format(L"确实要永久删除\"%s\"吗?", ShellItemText(items.front()).c_str())
                                  : cad::format(L"确实要永久删除这 %d 项吗?", static_cast<int>(items.size()));
    return AskYesNo(text, L"确认删除");
}

bool CShellFileOperation::EnsureFolder(const fs::path& folder) const
{
    std::error_code ec;
    // The parent path of a bare file name is empty and means the current folder, so there is
    // nothing to create.
    if (folder.empty() || fs::is_directory(folder, ec))
        return true;
    // Whatever exists here is not a folder, so none can be created under that name.
    if (ShellItemExists(folder) || !ConfirmCreateFolder(folder))
        return false;
    fs::create_directories(folder, ec);
    return !ec;
}
