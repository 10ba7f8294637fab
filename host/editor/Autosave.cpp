#include "host/editor/Autosave.h"

#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingFiles.h"
#include "host/platform/Path.h"
#include "host/platform/PrivateFolder.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace cad {

namespace {

constexpr int kMaxSaveMinutes = 600;

// The user's own folder in the temporary folder (TMPDIR, else /tmp): no one
// else may read the drawings or plant links to have other files replaced.
std::filesystem::path autosaveFolder()
{
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    return (ec ? std::filesystem::path("/tmp") : temporary) / ("cadhost-autosave-" + std::to_string(::geteuid()));
}

} // namespace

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
    if (const auto folder = PrivateFolder::open(autosaveFolder(), error))
        folder->removeStaleTemporaries();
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
    std::wstring error;
    for (Document* doc : DocumentManager::instance().documents())
        if (isDue(*doc) && write(*doc, error))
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
        Kept kept{doc->docTitle(), {}, {}};
        std::wstring refused;
        if (!isDue(*doc) || write(*doc, refused)) {
            kept.file = fileOf(*doc);
        } else {
            kept.refusals.push_back(refused);
            const auto writer = [doc](const std::filesystem::path& path, std::wstring& error) {
                return writeCopy(*doc, path, error);
            };
            kept.file = fallback_.keep(*doc, fsPath(fileOf(*doc)), writer, kept.refusals);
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
        return copy.path;
    const std::wstring stem =
        fromFsPath(fsPath(doc.docTitle()).stem()) + L"_" + std::to_wstring(static_cast<long>(::getpid()));
    const auto taken = [&](const std::wstring& path) {
        return std::any_of(copies_.begin(), copies_.end(), [&](const auto& c) { return c.second.path == path; });
    };
    // Two open drawings may share a name (from different folders).
    const std::filesystem::path folder = autosaveFolder();
    std::wstring path = fromFsPath(folder / fsPath(stem + L".sv$"));
    for (int n = 2; taken(path); ++n)
        path = fromFsPath(folder / fsPath(stem + L"_" + std::to_wstring(n) + L".sv$"));
    copy.path = path;
    return path;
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

bool Autosave::writeCopy(Document& doc, const std::filesystem::path& path, std::wstring& error)
{
    // The writer's own records are the host's, as a save would add them.
    DocumentManager::instance().beginHostWrite();
    const Status s = DrawingFiles::writeCopy(*doc.database(), fromFsPath(path), error);
    DocumentManager::instance().endHostWrite();
    return s == Status::ok;
}

bool Autosave::write(Document& doc, std::wstring& error)
{
    const std::wstring path = fileOf(doc);
    const bool written = makePrivateFolder(autosaveFolder(), error) && writeCopy(doc, fsPath(path), error);
    CommandLine& line = CommandLine::instance();
    if (!written) {
        line.print(L"\nAutomatic save failed: " + error + L"\n");
        return false;
    }
    Copy& copy = copies_[&doc];
    copy.written = true;
    copy.changeCount = doc.changeCount();
    line.print(L"\nAutomatic save to " + path + L" ...\n");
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
    std::error_code ec;
    std::filesystem::remove(fsPath(copy.path), ec);
    copy.written = false;
}

} // namespace cad
