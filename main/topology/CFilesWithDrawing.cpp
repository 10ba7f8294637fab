/*
 * Carries the files that belong to a drawing along when it is saved under another name. Follow
 * works out the old and the new file through FileOf, decides whether what stands at the new name
 * may be touched, and then removes it or writes the content the kind's carry function supplies.
 * The refusals in Follow pass through RefuseFollowing, which reports the reason and returns false.
 */
#include "main/topology/CFilesWithDrawing.h"

#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Says on the command line why the kind's file did not go with the drawing
// or stays, and counts it.
bool RefuseFollowing(const std::wstring& text)
{
    cad::printToCommandLine(L"\n" + text);
    cad::Refusals::report(text);
    return false;
}

} // namespace

std::optional<std::wstring> CFilesWithDrawing::FileOf(const Kind& kind, const std::wstring& drawingFile)
{
    if (drawingFile.empty())
        return std::nullopt;
    std::optional<std::wstring> file = kind.fileOf(drawingFile);
    if (file && SameFile(*file, drawingFile))
        return std::nullopt;
    return file;
}

bool CFilesWithDrawing::Follow(const Kind& kind, const std::wstring& oldDrawing, const std::wstring& newDrawing,
                               bool replacedDrawing)
{
    std::optional<std::wstring> from = FileOf(kind, oldDrawing);
    // A file that does not exist is treated like a drawing without one, so the steps below need to
    // test only from.
    if (from && !cad::pathExists(*from))
        from.reset();
    const std::optional<std::wstring> to = FileOf(kind, newDrawing);
    // FileOf gives none both for a drawing without such a file and for one that would be its own
    // file; asking kind.fileOf again tells the two apart, and only the second is refused.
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
    // symlink_status looks at the link itself, so a link whose target is missing still counts as
    // standing, as does a path whose status cannot be read.
    const bool standing = std::filesystem::symlink_status(cad::fsPath(*to), error).type() !=
                          std::filesystem::file_type::not_found;
    // Without a file to carry, work remains only if something stands at the new name and the kind
    // wants it gone.
    if (!from && (!standing || !kind.replacedFileGoes))
        return true;
    std::wstring why;
    if (standing && !replacedDrawing)
        why = L"另存没有替换同名的图形";
    // Tested only while why is empty, so the first reason found is the one reported.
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
        if (error)
            return RefuseFollowing(cad::format(L"%s%s不属于另存的图形, 但无法删除: %s.", kind.name.c_str(), to->c_str(),
                                      cad::fromUtf8(error.message()).c_str()));
        return true;
    }
    // The whole content is in memory before the target is opened, so a failed read leaves the file
    // at the new name as it was.
    const std::optional<std::string> bytes = kind.carry(*from, oldDrawing, newDrawing, why);
    if (!bytes)
        return RefuseFollowing(cad::format(L"无法读取%s%s(%s), 它没有随图形另存到%s.", kind.name.c_str(), from->c_str(),
                                  why.c_str(), to->c_str()));
    cad::AtomicFile file(cad::fsPath(*to));
    if (!file.write(*bytes))
        return RefuseFollowing(cad::format(L"无法写入%s%s(%s), %s没有随图形另存.", kind.name.c_str(), to->c_str(),
                                  file.errorMessage().c_str(), from->c_str()));
    return true;
}

// The result is whether why is still empty, so callers have to pass it in empty.
bool CFilesWithDrawing::MayReplace(const std::wstring& path, std::wstring& why)
{
    struct stat info {};
    // lstat describes a link itself, where stat would report on the file behind it.
    if (::lstat(cad::fsPath(path).c_str(), &info) != 0)
        return true;
    if (S_ISLNK(info.st_mode))
        why = L"是链接";
    else if (!S_ISREG(info.st_mode))
        why = L"不是普通文件";
    else if (info.st_uid != ::geteuid())
        why = L"属于其他用户";
    return why.empty();
}

bool CFilesWithDrawing::SameFile(const std::wstring& a, const std::wstring& b)
{
    std::error_code error;
    // Two names of one file (hard links too) once both stand.
    if (std::filesystem::equivalent(cad::fsPath(a), cad::fsPath(b), error))
        return true;
    // Reached when the names do not lead to one existing file. weakly_canonical resolves the part
    // of a path that exists and normalizes the rest, so names not yet created can be compared; if
    // that fails the plain strings decide.
    const auto first = std::filesystem::weakly_canonical(cad::fsPath(a), error);
    if (error)
        return a == b;
    const auto second = std::filesystem::weakly_canonical(cad::fsPath(b), error);
    return error ? a == b : first == second;
}
