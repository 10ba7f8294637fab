#include "host/editor/DrawingInUse.h"

#include "host/database/Database.h"
#include "host/editor/Document.h"
#include "host/editor/DrawingFiles.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/Dialog.h"
#include "host/ui/MessageBox.h"

#include <iostream>

namespace cad {

namespace {

bool& askingAtOpen()
{
    static bool asking = false;
    return asking;
}

bool isOwnFile(const Document& doc, const std::wstring& path)
{
    return doc.isNamedDrawing() && doc.fileName() == path;
}

bool answeredYes(const std::wstring& question, unsigned type)
{
    return MessageBox::show(question, L"", type | MessageBox::iconWarning) == Dialog::kYes;
}

} // namespace

bool DrawingInUse::isAsking() { return askingAtOpen(); }

void DrawingInUse::setAsking(bool on) { askingAtOpen() = on; }

DrawingInUse::Opening DrawingInUse::open(const std::wstring& path)
{
    Opening opening;
    std::optional<DrawingLockNote::Holder> holder;
    opening.note = DrawingLockNote::take(fsPath(path), holder);
    if (!holder)
        return opening;
    if (isAsking())
        opening.readOnly = answeredYes(inUseQuestion(path, *holder), MessageBox::yesNo);
    else
        std::cerr << "cadhost: " << toUtf8(path + L" is open in another session (" + holder->describe() +
                                           L"); the script goes on")
                  << "\n";
    return opening;
}

std::wstring DrawingInUse::inUseQuestion(const std::wstring& path, const DrawingLockNote::Holder& holder)
{
    std::wstring who = holder.user.empty() ? std::wstring(L"另一任务") : holder.user;
    who += holder.host.empty() ? L" " : L" 在 " + holder.host + L" 上";
    std::wstring details;
    if (holder.pid > 0)
        details = L"进程 " + std::to_wstring(holder.pid);
    if (!holder.opened.empty())
        details += (details.empty() ? L"" : L",") + holder.opened + L" 起";
    return L"图形 " + path + L" 已被 " + who + L"打开" + (details.empty() ? L"" : L"(" + details + L")") +
           L"。\n是否以只读方式打开?";
}

bool DrawingInUse::mayReplace(const Document& doc, const std::wstring& target, std::wstring& reason)
{
    if (!isOwnFile(doc, target))
        return true;
    if (doc.isReadOnly()) {
        reason = target + L": the drawing is open read-only; save it under another name";
        return false;
    }
    const auto onDisk = DrawingFileStamp::of(fsPath(target));
    if (!onDisk || !doc.diskStamp() || *onDisk == *doc.diskStamp())
        return true;
    if (answeredYes(changedQuestion(target), MessageBox::yesNo | MessageBox::defaultButton2))
        return true;
    reason = target + L": it changed on disk since it was opened or last saved";
    return false;
}

std::wstring DrawingInUse::changedQuestion(const std::wstring& path)
{
    return path + L" 在打开或上次保存之后已被改动。\n要替换它吗?";
}

void DrawingInUse::saved(Document& doc, bool newName)
{
    const std::filesystem::path file = fsPath(doc.fileName());
    doc.setDiskStamp(DrawingFileStamp::of(file));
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
