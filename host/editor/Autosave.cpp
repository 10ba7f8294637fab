#include "host/editor/Autosave.h"

#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingFiles.h"
#include "host/editor/DrawingLockNote.h"
#include "host/editor/DrawingRecovery.h"
#include "host/platform/Path.h"
#include "host/platform/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace cad {

namespace {

constexpr int kMaxSaveMinutes = 600;
// Names a copy tries in the folder before it gives up.
constexpr int kNamesInFolder = 100;

} // namespace

// The user's own folder in the temporary folder (TMPDIR, else /tmp): no one
// else may read the drawings or plant links to have other files replaced.
std::filesystem::path Autosave::folder()
{
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    return (ec ? std::filesystem::path("/tmp") : temporary) / ("cadhost-autosave-" + std::to_string(::geteuid()));
}

Autosave& Autosave::instance()
{
    static Autosave autosave;
    return autosave;
}

Autosave::Autosave() : clock_(std::chrono::steady_clock::now)
{
    // The manager it reacts to outlives it.
    DocumentManager::instance();
}

bool Autosave::setMinutes(int minutes)
{
    if (minutes < 0 || minutes > kMaxSaveMinutes)
        return false;
    minutes_ = minutes;
    return true;
}

void Autosave::start()
{
    if (!running_)
        DocumentManager::instance().addReactor(this);
    running_ = true;
    keep_ = false;
    fallback_ = AutosaveFallback();
    last_ = clock_();
    // What automatic saves of killed sessions were writing goes; their files
    // stay. Only in a folder checked to be the user's own, through the
    // descriptor that was checked: another user's link or folder at its name
    // would have the user's own files elsewhere removed.
    std::wstring error;
    if (const auto own = PrivateFolder::open(folder(), error))
        own->removeStaleTemporaries();
}

void Autosave::stop()
{
    if (running_)
        DocumentManager::instance().removeReactor(this);
    running_ = false;
    for (auto& [doc, copy] : copies_)
        remove(copy);
    copies_.clear();
}

void Autosave::setClock(Clock clock)
{
    clock_ = clock ? std::move(clock) : Clock(std::chrono::steady_clock::now);
    last_ = clock_();
}

int Autosave::atCommandPrompt()
{
    if (!running_ || CommandProcessor::instance().isCommandActive())
        return 0;
    dropSavedCopies();
    const auto now = clock_();
    if (minutes_ == 0 || now - last_ < std::chrono::minutes(minutes_))
        return 0;
    last_ = now;
    int written = 0;
    for (Document* doc : DocumentManager::instance().documents())
        if (isDue(*doc) && write(*doc))
            ++written;
    return written;
}

bool Autosave::keepUnsaved(const std::function<void(const Kept&)>& report)
{
    keep_ = true;
    bool all = true;
    for (Document* doc : DocumentManager::instance().documents()) {
        if (!doc->isModified())
            continue;
        Kept kept{doc->docTitle(), {}, {}, {}};
        if (!isDue(*doc) || place(*doc, kept.refusals)) {
            kept.file = fileOf(*doc);
            kept.leftOut = copies_[doc].leftOut;
        }
        all = all && !kept.file.empty();
        report(kept);
    }
    return all;
}

std::wstring Autosave::fileOf(const Document& doc)
{
    Copy& copy = copies_[&doc];
    if (!copy.path.empty())
        return copy.file();
    // Two open drawings may share a name (from different folders).
    std::wstring path = folderName(doc, 1);
    for (int n = 2; isAnotherCopy(path, doc); ++n)
        path = folderName(doc, n);
    copy.path = path;
    return path;
}

std::wstring Autosave::folderName(const Document& doc, int n) const
{
    // The process as marks and notes name it.
    const std::wstring stem =
        fromFsPath(fsPath(doc.docTitle()).stem()) + L"_" + std::to_wstring(DrawingLockNote::thisSession().pid);
    return fromFsPath(folder() / fsPath(stem + (n == 1 ? L"" : L"_" + std::to_wstring(n)) + L".sv$"));
}

bool Autosave::isAnotherCopy(const std::wstring& path, const Document& doc) const
{
    return std::any_of(copies_.begin(), copies_.end(),
                       [&](const auto& c) { return c.first != &doc && c.second.path == path; });
}

void Autosave::documentToBeDestroyed(Document* doc)
{
    const auto it = copies_.find(doc);
    if (it == copies_.end())
        return;
    remove(it->second);
    copies_.erase(it);
}

bool Autosave::isDue(const Document& doc) const
{
    if (!doc.isModified())
        return false;
    const auto it = copies_.find(&doc);
    return it == copies_.end() || !it->second.written || it->second.changeCount != doc.changeCount();
}

AutosaveFallback::Written Autosave::writeCopy(Document& doc, const std::filesystem::path& path, bool newName,
                                             std::wstring& error)
{
    // The writer's own records are the host's, as a save would add them.
    DocumentManager::instance().beginHostWrite();
    // Every copy names its drawing, this session and what it was made
    // from: a later session finds it again, tells it from a copy of its own
    // at the same name, and from the drawing's newer work.
    const std::string mark = DrawingRecovery::markOf(doc);
    const Status s = newName ? DrawingFiles::writeNewCopy(*doc.database(), fromFsPath(path), mark, error)
                             : DrawingFiles::writeCopy(*doc.database(), fromFsPath(path), mark, error);
    DocumentManager::instance().endHostWrite();
    if (s == Status::ok) {
        leftOut_ = std::exchange(error, {});
        return AutosaveFallback::Written::yes;
    }
    return s == Status::duplicateKey ? AutosaveFallback::Written::nameTaken : AutosaveFallback::Written::failed;
}

bool Autosave::writeInFolder(Document& doc, Copy& copy, std::wstring& error)
{
    int n = 1;
    for (int look = 0; look < kNamesInFolder; ++look) {
        const std::filesystem::path path = fsPath(copy.path);
        struct stat st {};
        const bool nothingThere = ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
        if (!nothingThere && !DrawingRecovery::isThisSessions(path)) {
            // Another session's kept work (or anything else) stays as it is.
            do
                copy.path = folderName(doc, ++n);
            while (isAnotherCopy(copy.path, doc));
            continue;
        }
        switch (writeCopy(doc, path, nothingThere, error)) {
        case AutosaveFallback::Written::yes: return true;
        case AutosaveFallback::Written::nameTaken: continue;
        case AutosaveFallback::Written::failed: return false;
        }
    }
    error = L"every name for " + doc.docTitle() + L" in " + fromFsPath(folder()) + L" is taken";
    return false;
}

bool Autosave::place(Document& doc, std::vector<std::wstring>& refusals)
{
    fileOf(doc);
    Copy& copy = copies_[&doc];
    std::wstring error;
    leftOut_.clear();
    const bool inFolder = copy.aside.empty();
    const bool written = inFolder ? makePrivateFolder(folder(), error) && writeInFolder(doc, copy, error)
                                  : writeCopy(doc, fsPath(copy.aside), false, error) == AutosaveFallback::Written::yes;
    if (!written) {
        refusals.push_back(error);
        const auto writer = [this, &doc](const std::filesystem::path& path, bool newName, std::wstring& refused) {
            return writeCopy(doc, path, newName, refused);
        };
        const std::wstring file = fallback_.keep(doc, fsPath(copy.path), writer, refusals);
        if (file.empty())
            return false;
        // A copy left at the place aside that refused this one is older
        // (one in the folder stays: the folder may be another user's now).
        if (!inFolder && copy.written && !keep_ && copy.aside != file)
            removeOwn(copy.file());
        copy.aside = file;
    }
    copy.written = true;
    copy.changeCount = doc.changeCount();
    copy.leftOut = leftOut_;
    return true;
}

bool Autosave::write(Document& doc)
{
    const bool wasAside = !copies_[&doc].aside.empty();
    std::vector<std::wstring> refusals;
    CommandLine& line = CommandLine::instance();
    if (!place(doc, refusals)) {
        std::wstring reasons;
        for (const std::wstring& refusal : refusals)
            reasons += (reasons.empty() ? L"" : L"; ") + refusal;
        line.print(L"\nAutomatic save failed: " + reasons + L"\n");
        return false;
    }
    const std::wstring file = fileOf(doc);
    if (!wasAside && !refusals.empty())
        line.print(L"\nAutomatic saves of " + doc.docTitle() + L" go to " + file + L" from now on: " + refusals.front() +
                   L"\n");
    line.print(L"\nAutomatic save to " + file + L" ...\n");
    if (const std::wstring& leftOut = copies_[&doc].leftOut; !leftOut.empty())
        line.print(file + L" " + leftOut + L"\n");
    return true;
}

void Autosave::dropSavedCopies()
{
    for (Document* doc : DocumentManager::instance().documents())
        if (const auto it = copies_.find(doc); it != copies_.end() && it->second.written && !doc->isModified())
            remove(it->second);
}

void Autosave::remove(Copy& copy)
{
    if (!copy.written || keep_)
        return;
    removeOwn(copy.file());
    copy.written = false;
}

void Autosave::removeOwn(const std::wstring& file)
{
    // Another session's copy that took the name meanwhile is its work.
    const std::filesystem::path path = fsPath(file);
    std::error_code ec;
    if (DrawingRecovery::isThisSessions(path))
        std::filesystem::remove(path, ec);
}

} // namespace cad
