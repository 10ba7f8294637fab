/*
 * Lets the files that belong to a drawing go with it when it is saved under another name. A Kind
 * tells where its file lies for a given drawing; two kinds are built in and others join through
 * Register, which keeps only their addresses in one shared list. Follow does the work for one
 * kind: it finds the old and the new place, decides whether a file standing at the new one may be
 * replaced or removed, then reads, converts and writes the content. Its refusals are printed,
 * reported and returned as false.
 */
#include "common/drawing/CFilesWithDrawing.h"

#include "host/dxf/DxfFile.h"
#include "host/editor/DrawingLockNote.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/InputFile.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Says on the command line why the kind's file did not go with the drawing
// or stays, and counts it.
bool RefuseFollowing(const std::wstring& text)
{
    // The result is fixed at false so that Follow can refuse and return in one statement.
    cad::printToCommandLine(L"\n" + text);
    cad::Refusals::report(text);
    return false;
}

std::optional<std::wstring> Named(const std::filesystem::path& path)
{
    if (path.empty())
        return std::nullopt;
    return cad::fromFsPath(path);
}

// The host keeps these beside an open or saved drawing itself, and moves
// them itself: they carry nothing.
CFilesWithDrawing::Kind HostKind(std::wstring name, decltype(CFilesWithDrawing::Kind::fileOf) fileOf)
{
    CFilesWithDrawing::Kind kind;
    kind.name = std::move(name);
    kind.fileOf = std::move(fileOf);
    return kind;
}

const CFilesWithDrawing::Kind& LockNotes()
{
    // Built on first use and kept for the rest of the run, so the address that Kinds hands out
    // stays valid.
    static const CFilesWithDrawing::Kind notes = HostKind(L"锁定说明", [](const std::wstring& drawing) {
        return Named(cad::DrawingLockNote::pathOf(cad::fsPath(drawing)));
    });
    return notes;
}

const CFilesWithDrawing::Kind& Backups()
{
    static const CFilesWithDrawing::Kind backups = HostKind(L"备份文件", [](const std::wstring& drawing) {
        return std::optional<std::wstring>(cad::DxfFile::backupPath(cad::resolvePath(drawing)));
    });
    return backups;
}

std::vector<const CFilesWithDrawing::Kind*>& Registered()
{
    // As a local static the list exists from the first call on, so a kind may be registered even
    // while other static objects are still being constructed.
    static std::vector<const CFilesWithDrawing::Kind*> kinds;
    return kinds;
}

// The old drawing's file as the session has it: held, else read from its
// file; none without a file, or, with why, when it cannot be read.
std::optional<std::string> OldContent(const CFilesWithDrawing::Kind& kind, const std::wstring& from,
                                      const std::string* held, std::wstring& why)
{
    // Content held by the session goes before the file on disk, which may be older or not there at
    // all.
    if (held)
        return *held;
    cad::InputFile file(cad::fsPath(from), cad::InputFile::Refusal::silent);
    std::string bytes;
    if (!file.isOpen() || !file.readAll(bytes, kind.mostBytes)) {
        why = file.errorMessage();
        return std::nullopt;
    }
    return bytes;
}

} // namespace

void CFilesWithDrawing::Register(const Kind& kind)
{
    // Kinds are told apart by address, not by name, and a second registration of the same object
    // changes nothing. Only the pointer is stored, so the object must outlive its registration.
    if (std::find(Registered().begin(), Registered().end(), &kind) == Registered().end())
        Registered().push_back(&kind);
}

void CFilesWithDrawing::Unregister(const Kind& kind) { std::erase(Registered(), &kind); }

std::vector<const CFilesWithDrawing::Kind*> CFilesWithDrawing::Kinds()
{
    // The built-in kinds come first. The list is a copy, so registering or unregistering during a
    // walk over it does not disturb the walk.
    std::vector<const Kind*> kinds{&LockNotes(), &Backups()};
    kinds.insert(kinds.end(), Registered().begin(), Registered().end());
    return kinds;
}

std::optional<std::wstring> CFilesWithDrawing::FileOf(const Kind& kind, const std::wstring& drawingFile)
{
    if (drawingFile.empty())
        return std::nullopt;
    std::optional<std::wstring> file = kind.fileOf(drawingFile);
    // A file that would be the drawing itself counts as none, so a kind's content is not written
    // over the drawing.
    if (file && SameFile(*file, drawingFile))
        return std::nullopt;
    return file;
}

std::vector<CFilesWithDrawing::Owner> CFilesWithDrawing::OwnersOf(const std::wstring& path)
{
    // Every kind names its file after the drawing's, with another extension.
    const std::wstring drawing =
        cad::fromFsPath(std::filesystem::path(cad::fsPath(path)).replace_extension(".dxf"));
    // The guessed drawing is checked by asking each kind for its file and comparing that with the
    // path. Several kinds may match, and a path that is itself the .dxf drawing gets no owner,
    // since FileOf leaves that case out.
    std::vector<Owner> owners;
    for (const Kind* kind : Kinds()) {
        const std::optional<std::wstring> file = FileOf(*kind, drawing);
        if (file && SameFile(*file, path))
            owners.push_back({drawing, kind});
    }
    return owners;
}

// True also covers the cases with nothing to do; false comes only with a message already given
// through RefuseFollowing.
bool CFilesWithDrawing::Follow(const Kind& kind, const std::wstring& oldDrawing, const std::wstring& newDrawing,
                               bool replacedDrawing, const std::string* held)
{
    std::optional<std::wstring> from = FileOf(kind, oldDrawing);
    // Without held content the old file must exist on disk to be carried. Held content is enough
    // by itself, even if it was never written to a file.
    if (from && !held && !cad::pathExists(*from))
        from.reset();
    const std::optional<std::wstring> to = FileOf(kind, newDrawing);
    if (!to) {
        // The drawing is written where its file would be: the drawing stays.
        if (from && kind.fileOf(newDrawing))
            return RefuseFollowing(cad::format(L"图形%s的%s与图形同名, %s没有随图形另存.", newDrawing.c_str(),
                                      kind.name.c_str(), from->c_str()));
        return true;
    }
    if (from && SameFile(*from, *to))
        return true;
    std::error_code error;
    // symlink_status looks at the entry itself, so a link whose target is gone still counts as
    // standing. So does an entry whose status cannot be read, because its type is then not
    // not_found.
    const bool standing = std::filesystem::symlink_status(cad::fsPath(*to), error).type() !=
                          std::filesystem::file_type::not_found;
    // With nothing to carry, work remains only if a file stands at the new place and the kind
    // wants such a file removed.
    if (!from && (!standing || !kind.replacedFileGoes))
        return true;
    std::wstring why;
    // If the save replaced no drawing, the file standing there did not come from one, so it is
    // left alone.
    if (standing && !replacedDrawing)
        why = L"另存没有替换同名的图形";
    // A filled why means refusal from here on. MayReplace is asked only if there is no reason yet,
    // so the first one is kept.
    if (standing && why.empty() && !MayReplace(*to, why))
        why = L"它" + why;
    if (!why.empty() && !from)
        return RefuseFollowing(cad::format(L"%s%s不属于另存的图形, 但未删除: %s.", kind.name.c_str(), to->c_str(), why.c_str()));
    if (!why.empty())
        return RefuseFollowing(cad::format(L"%s%s不属于被替换的图形, 未替换(%s); %s没有随图形另存.", kind.name.c_str(),
                                  to->c_str(), why.c_str(), from->c_str()));
    if (!from) {
        // The file of the drawing the save replaced is not this one's.
        std::filesystem::remove(cad::fsPath(*to), error);
        // remove sets the code anew, so nothing from symlink_status lingers in it, and a file
        // already gone is not an error.
        if (error)
            return RefuseFollowing(cad::format(L"%s%s不属于另存的图形, 但无法删除: %s.", kind.name.c_str(), to->c_str(),
                                      cad::fromUtf8(error.message()).c_str()));
        return true;
    }
    // Content is read and converted before the target is touched, so a failure in either step
    // leaves the file at the new place as it was.
    std::optional<std::string> bytes = OldContent(kind, *from, held, why);
    if (bytes)
        bytes = kind.carry(std::move(*bytes), oldDrawing, newDrawing, why);
    if (!bytes)
        return RefuseFollowing(cad::format(L"无法读取%s%s(%s), 它没有随图形另存到%s.", kind.name.c_str(), from->c_str(),
                                  why.c_str(), to->c_str()));
    cad::AtomicFile file(cad::fsPath(*to));
    if (!file.write(*bytes))
        return RefuseFollowing(cad::format(L"无法写入%s%s(%s), %s没有随图形另存.", kind.name.c_str(), to->c_str(),
                                  file.errorMessage().c_str(), from->c_str()));
    return true;
}

bool CFilesWithDrawing::MayReplace(const std::wstring& path, std::wstring& why)
{
    struct stat info {};
    // lstat does not follow links, so a link is judged as a link and not by its target. A path
    // that cannot be examined, such as a missing one, raises no objection.
    if (::lstat(cad::fsPath(path).c_str(), &info) != 0)
        return true;
    // Links are tested before the regular-file check, which they would fail as well, so that they
    // get their own reason.
    if (S_ISLNK(info.st_mode))
        why = L"是链接";
    else if (!S_ISREG(info.st_mode))
        why = L"不是普通文件";
    else if (info.st_uid != ::geteuid())
        why = L"属于其他用户";
    return why.empty();
}

bool CFilesWithDrawing::MayWrite(const std::wstring& path, std::wstring& why)
{
    struct stat info {};
    // stat follows links, unlike the lstat in MayReplace: writing through a link changes its
    // target, so the target's owner counts.
    if (::stat(cad::fsPath(path).c_str(), &info) != 0)
        return true;
    if (info.st_uid != ::geteuid())
        why = L"它属于其他用户";
    return why.empty();
}

bool CFilesWithDrawing::SameFile(const std::wstring& a, const std::wstring& b)
{
    std::error_code error;
    // Two names of one file (hard links too) once both stand.
    if (std::filesystem::equivalent(cad::fsPath(a), cad::fsPath(b), error))
        return true;
    // Reached also when one of the files does not exist yet. weakly_canonical resolves the part of
    // the path that exists and normalises the rest, so two spellings of a future file still match.
    // If resolving fails, the texts are compared as they stand.
    const auto first = std::filesystem::weakly_canonical(cad::fsPath(a), error);
    if (error)
        return a == b;
    const auto second = std::filesystem::weakly_canonical(cad::fsPath(b), error);
    return error ? a == b : first == second;
}
