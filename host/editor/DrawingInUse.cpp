#include "host/editor/DrawingInUse.h"

#include "host/database/Database.h"
#include "host/editor/Document.h"
#include "host/editor/DrawingFiles.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/Dialog.h"
#include "host/ui/FileDialog.h"
#include "host/ui/MessageBox.h"

#include <sys/stat.h>

#include <filesystem>
#include <iostream>

namespace cad {

namespace {

constexpr const wchar_t* kInUseKind = L"in-use";
// The last line of the question, which a script names it by.
constexpr const wchar_t* kInUseQuestion = L"是否以只读方式打开?";

// Declared as the host loads, as the offers of kept work are, which may
// come in its place.
[[maybe_unused]] const bool inUseKindDeclared = [] {
    MessageBox::declareKind(kInUseKind, kInUseQuestion);
    return true;
}();

bool& askingAtOpen()
{
    static bool asking = false;
    return asking;
}

// The drawing's file, by its name or by another that leads to it.
bool isOwnFile(const Document& doc, const std::wstring& path)
{
    std::error_code ec;
    return doc.isNamedDrawing() &&
           (doc.fileName() == path || std::filesystem::equivalent(fsPath(doc.fileName()), fsPath(path), ec));
}

// KIND names a question a script cannot see coming (MessageBox::ask).
bool answeredYes(const std::wstring& question, unsigned type, const std::wstring& kind = L"")
{
    return MessageBox::ask(kind, question, type | MessageBox::iconWarning) == Dialog::kYes;
}

void toStandardError(const std::wstring& text) { std::cerr << "cadhost: " << toUtf8(text) << "\n"; }

// The live session whose note stands beside the file, unless it is this
// very session (another of its drawings, or this one).
std::optional<DrawingLockNote::Holder> otherSession(const std::filesystem::path& file)
{
    auto holder = DrawingLockNote::liveHolder(file);
    if (holder && holder->isThisSession())
        holder.reset();
    return holder;
}

// A reason as a sentence of its own (the host's reasons are English; a
// box's own sentences Chinese: never two languages in one sentence).
std::wstring asSentence(std::wstring reason)
{
    if (!reason.empty() && reason.front() >= L'a' && reason.front() <= L'z')
        reason.front() = static_cast<wchar_t>(reason.front() - L'a' + L'A');
    return reason + L".";
}

// "alice 在 ws12 上打开(进程 4711,2024-05-01 10:22:33 起)".
std::wstring openedBy(const DrawingLockNote::Holder& holder)
{
    std::wstring who = holder.user.empty() ? std::wstring(L"另一任务") : holder.user;
    who += holder.host.empty() ? L" " : L" 在 " + holder.host + L" 上";
    std::wstring details;
    if (holder.pid > 0)
        details = L"进程 " + std::to_wstring(holder.pid);
    if (!holder.opened.empty())
        details += (details.empty() ? L"" : L",") + holder.opened + L" 起";
    return who + L"打开" + (details.empty() ? L"" : L"(" + details + L")");
}

// "它已被 alice 在 ws12 上打开(...)。\n" for a live session's note; empty without.
std::wstring heldLine(const std::optional<DrawingLockNote::Holder>& holder)
{
    return holder ? L"它已被 " + openedBy(*holder) + L"。\n" : L"";
}

// "open in another session (alice on ws12, ...)" for a live session's note.
std::wstring heldReason(const std::optional<DrawingLockNote::Holder>& holder)
{
    return holder ? L"open in another session (" + holder->describe() + L")" : L"";
}

// The writer refuses it anyway, with its own reason: another user's link in
// a shared folder, no regular file, a file without any write bit.
bool writerRefuses(const AtomicFile& file)
{
    struct stat st {};
    return !file.errorMessage().empty() || ::stat(file.target().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

bool DrawingInUse::isAsking() { return askingAtOpen(); }

void DrawingInUse::setAsking(bool on) { askingAtOpen() = on; }

DrawingInUse::Opening DrawingInUse::open(const std::wstring& path)
{
    Opening opening;
    std::optional<DrawingLockNote::Holder> holder;
    std::wstring blocked;
    opening.note = DrawingLockNote::take(fsPath(path), holder, &blocked);
    if (!blocked.empty())
        tellNoNote(path, blocked);
    if (!holder)
        return opening;
    if (isAsking())
        opening.readOnly = answeredYes(inUseQuestion(path, *holder), MessageBox::yesNo, kInUseKind);
    else
        toStandardError(path + L" is open in another session (" + holder->describe() + L"); the script goes on");
    return opening;
}

void DrawingInUse::tellNoNote(const std::wstring& path, const std::wstring& why)
{
    if (isAsking())
        MessageBox::show(L"图形 " + path + L" 旁无法留下锁定说明。\n" + asSentence(why) +
                             L"\n其他任务打开此图形时不会得知它已在这里打开。",
                         L"", MessageBox::ok | MessageBox::iconWarning);
    else
        toStandardError(path + L": no lock note can be left beside it (" + why +
                        L"); other sessions that open it are not told of this one");
}

std::wstring DrawingInUse::inUseQuestion(const std::wstring& path, const DrawingLockNote::Holder& holder)
{
    return L"图形 " + path + L" 已被 " + openedBy(holder) + L"。\n" + kInUseQuestion;
}

std::wstring DrawingInUse::replaceQuestion(const std::wstring& path,
                                           const std::optional<DrawingLockNote::Holder>& holder)
{
    return FileDialog::replaceQuestion(path, heldLine(holder));
}

bool DrawingInUse::mayReplace(const Document& doc, const std::wstring& target, std::wstring& reason)
{
    if (!isOwnFile(doc, target))
        return mayReplaceOther(doc, target, reason);
    if (doc.isReadOnly()) {
        reason = target + L": the drawing is open read-only; save it under another name";
        return false;
    }
    const auto onDisk = DrawingFileStamp::of(fsPath(target));
    if (!onDisk || !doc.diskStamp() || *onDisk == *doc.diskStamp())
        return true;
    // The session that changed it, where its note says so.
    const auto holder = otherSession(fsPath(target));
    if (answeredYes(changedQuestion(target, holder), MessageBox::yesNo | MessageBox::defaultButton2))
        return true;
    reason = target + L": it changed on disk since it was opened or last saved" +
             (holder ? L", and is " + heldReason(holder) : L"");
    return false;
}

std::wstring DrawingInUse::changedQuestion(const std::wstring& path,
                                           const std::optional<DrawingLockNote::Holder>& holder)
{
    return path + L" 在打开或上次保存之后已被改动。\n" + heldLine(holder) + L"要替换它吗?";
}

bool DrawingInUse::mayReplaceOther(const Document& doc, const std::wstring& target, std::wstring& reason)
{
    const AtomicFile file(fsPath(target));
    if (writerRefuses(file) || doc.wroteAsItIs(target, DrawingFileStamp::of(fsPath(target))))
        return true;
    const auto holder = otherSession(file.target());
    if (answeredYes(replaceQuestion(fromFsPath(file.target()), holder), MessageBox::yesNo | MessageBox::defaultButton2))
        return true;
    reason = target + (holder ? L": the file exists, " + heldReason(holder) + L", and was not replaced"
                              : L": the file exists and was not replaced");
    return false;
}

void DrawingInUse::saved(Document& doc, bool newName)
{
    const std::filesystem::path file = fsPath(doc.fileName());
    doc.setDiskStamp(DrawingFileStamp::of(file));
    if (doc.diskStamp())
        doc.noteWritten(doc.fileName(), *doc.diskStamp());
    if (newName) {
        doc.setReadOnly(false);
        doc.setLockNote(nullptr);
    }
    // A session that went on beside another takes the note once that one
    // has let the drawing go.
    if (!doc.hasLockNote()) {
        std::optional<DrawingLockNote::Holder> holder;
        doc.setLockNote(DrawingLockNote::take(file, holder));
    }
}

void DrawingInUse::databaseWritten(Document& doc)
{
    const std::wstring& written = doc.database()->filename();
    if (!written.empty() && isOwnFile(doc, DrawingFiles::fullPath(written)))
        doc.setDiskStamp(DrawingFileStamp::of(fsPath(doc.fileName())));
}

} // namespace cad
