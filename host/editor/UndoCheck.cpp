#include "host/editor/UndoCheck.h"

#include "host/database/Database.h"
#include "host/database/DrawingFileFormat.h"
#include "host/database/UndoHistory.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"
#include "host/platform/Path.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include <unistd.h>

namespace cad {

namespace {

// The check's own drawing, written a moment ago into its private folder:
// no one else's file, so the bound only keeps a runaway drawing from
// holding all memory.
constexpr std::uint64_t kWrittenDrawingBytes = std::uint64_t{1} << 30;

// The first line where two drawing texts differ, with both versions.
std::string firstDifference(const std::string& a, const std::string& b)
{
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight)
            return "no difference";
        if (!moreLeft || !moreRight || l != r)
            return "line " + std::to_string(line) + ": '" + (moreLeft ? l : "<end>") + "' against '" +
                   (moreRight ? r : "<end>") + "'";
    }
}

} // namespace

UndoCheck* UndoCheck::active()
{
    static const std::unique_ptr<UndoCheck> check = []() -> std::unique_ptr<UndoCheck> {
        const char* folder = std::getenv("CADHOST_UNDO_CHECK");
        if (!folder || !*folder)
            return nullptr;
        // A folder per process: tests run hosts side by side.
        const std::filesystem::path own = std::filesystem::path(folder) / std::to_string(::getpid());
        std::filesystem::create_directories(own);
        return std::unique_ptr<UndoCheck>(new UndoCheck(own));
    }();
    return check.get();
}

std::string UndoCheck::written(Document& doc, const char* name)
{
    Database& db = *doc.database();
    const std::filesystem::path path = folder_ / name;
    std::wstring message;
    // Written as SAVE writes, outside the undo groups; what the writer adds
    // to the drawing (the host's application record) is added for good.
    DocumentManager::instance().beginHostWrite();
    const Status s = DrawingFileFormat::write(db, path.wstring(), false, message);
    DocumentManager::instance().endHostWrite();
    if (s != Status::ok)
        return "not written: " + toUtf8(message);
    std::string text;
    if (!readInputFile(path, text, kWrittenDrawingBytes))
        return "not read back";
    return text;
}

void UndoCheck::before(Document& doc)
{
    before_ = written(doc, "before.dxf");
    groupsBefore_ = doc.database()->undoHistory().groupsClosed();
}

void UndoCheck::closing(Document& doc) { after_ = written(doc, "after.dxf"); }

void UndoCheck::after(Document& doc, const std::wstring& command)
{
    UndoHistory& history = doc.database()->undoHistory();
    // Only a command that left a group of its own is checked.
    if (history.groupsClosed() == groupsBefore_)
        return;
    const std::string after = std::move(after_);
    // The command's lock is gone: undo and redo write as the host does.
    DocumentManager& docs = DocumentManager::instance();
    docs.beginHostWrite();
    history.undo();
    docs.endHostWrite();
    const std::string undone = written(doc, "undone.dxf");
    docs.beginHostWrite();
    history.redo();
    docs.endHostWrite();
    const std::string redone = written(doc, "redone.dxf");
    if (undone != before_)
        report(command, "U does not give back the drawing before", before_, undone, "before", "undone");
    if (redone != after)
        report(command, "REDO does not give back the drawing after", after, redone, "after", "redone");
}

void UndoCheck::report(const std::wstring& command, const char* what, const std::string& expected,
                       const std::string& actual, const char* expectedName, const char* actualName)
{
    const std::string prefix = std::to_string(++failures_) + "-" + toUtf8(command) + "-";
    for (const auto& [name, text] : {std::pair{expectedName, &expected}, std::pair{actualName, &actual}})
        writeFileAtomically(fromFsPath(folder_ / (prefix + name + ".dxf")), *text);
    std::fprintf(stderr, "undo check failed: %s: %s (%s; files %s*.dxf)\n", toUtf8(command).c_str(), what,
                 firstDifference(expected, actual).c_str(), (folder_ / prefix).string().c_str());
}

} // namespace cad
