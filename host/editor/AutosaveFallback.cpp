/*
 * Tries other places for a drawing's copy once its first place has refused it. The caller passes
 * in the writer, so the code here only picks paths and acts on the writer's verdict. The fresh
 * folder, or the reason there is none, is remembered between calls and so shared by the drawings
 * that need it.
 */
#include "host/editor/AutosaveFallback.h"

#include "host/editor/Document.h"
#include "host/editor/DrawingRecovery.h"
#include "host/platform/Path.h"

#include <sys/stat.h>

#include <cerrno>

namespace cad {

namespace {

namespace fs = std::filesystem;

// NAME.sv$, then NAME_2.sv$ ... for a folder that holds kept files already.
constexpr int kNamesBesideDrawing = 100;

// Nothing at all is at the name, not even a dangling link.
bool isFree(const fs::path& path)
{
    struct stat st {};
    // Other lstat errors, such as a folder that may not be searched, count as taken.
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

} // namespace

std::wstring AutosaveFallback::keep(const Document& doc, const fs::path& firstPlace, const Writer& write,
                                    std::vector<std::wstring>& refusals)
{
    const std::wstring file = keepInFreshFolder(firstPlace, write, refusals);
    // The fresh folder's refusal stays in refusals even when the second place takes the copy, so a
    // filled list does not mean failure.
    return file.empty() ? keepBeside(doc, write, refusals) : file;
}

std::wstring AutosaveFallback::keepInFreshFolder(const fs::path& firstPlace, const Writer& write,
                                                 std::vector<std::wstring>& refusals)
{
    // With neither a folder nor a reason, nothing was tried yet. For a first place of
    // /tmp/cadhost-autosave-1000/Plan_42.sv$ makeFresh is given /tmp/cadhost-autosave-1000- to
    // build on.
    if (!fresh_ && freshRefused_.empty()) {
        fresh_ = PrivateFolder::makeFresh(firstPlace.parent_path().native() + "-", freshRefused_);
        if (fresh_)
            DrawingRecovery::noteFreshFolder(fresh_->path());
    }
    if (!fresh_) {
        refusals.push_back(freshRefused_);
        return {};
    }
    const fs::path path = fresh_->path() / firstPlace.filename();
    std::wstring error;
    if (write(path, false, error) == Written::yes)
        return fromFsPath(path);
    // A folder that cannot take one drawing takes no other (it is full):
    // it goes if nothing is in it, and is not tried again.
    std::error_code ec;
    fs::remove(fresh_->path(), ec);
    fresh_.reset();
    freshRefused_ = error;
    refusals.push_back(error);
    return {};
}

std::wstring AutosaveFallback::keepBeside(const Document& doc, const Writer& write,
                                          std::vector<std::wstring>& refusals)
{
    if (!doc.isNamedDrawing()) {
        refusals.push_back(doc.docTitle() + L" was never saved: it has no folder to keep it beside");
        return {};
    }
    const fs::path drawing = fsPath(doc.fileName());
    const std::wstring stem = fromFsPath(drawing.stem());
    for (int n = 1; n <= kNamesBesideDrawing; ++n) {
        // /work/Plan.dwg gives /work/Plan.sv$, then /work/Plan_2.sv$, up to /work/Plan_100.sv$.
        const fs::path path =
            drawing.parent_path() / fsPath(stem + (n == 1 ? L"" : L"_" + std::to_wstring(n)) + L".sv$");
        if (!isFree(path))
            continue;
        std::wstring error;
        // isFree was only a first look; newName makes the writer claim the name, and nameTaken
        // moves on to the next n.
        const Written written = write(path, true, error);
        if (written == Written::yes)
            return fromFsPath(path);
        // A failure is not about the name, so the remaining names are not tried.
        if (written == Written::failed) {
            refusals.push_back(error);
            return {};
        }
    }
    refusals.push_back(L"every name for it beside " + fromFsPath(drawing) + L" is taken");
    return {};
}

} // namespace cad
