/*
 * Reads and writes drawing files by joining path handling, the file buffer, the DXF reader and
 * writer and the atomic replacement of files. Both public writes run through writeThrough, which
 * first builds the whole text in memory and only then begins the file, so a drawing the writer
 * refuses does not touch the one on disk. Reading goes through DxfFileBuffer, whose status and
 * node kind are turned into the user's message.
 */
#include "host/dxf/DxfFile.h"

#include "host/dxf/DxfFileBuffer.h"
#include "host/dxf/DxfFileReader.h"
#include "host/dxf/DxfFileWriter.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/platform/SharedFolderLinks.h"
#include "host/platform/TextCase.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace cad {

std::wstring DxfFile::backupPath(const std::wstring& resolvedPath)
{
    std::filesystem::path p = fsPath(resolvedPath);
    // Only a drawing's backup drops its extension, as CAD users expect:
    // "plan.dwl" or "plan.tpg" kept as "plan.bak" would replace the backup
    // of the drawing beside them.
    if (!equalsNoCase(fromFsPath(p.extension()), L".dxf"))
        return resolvedPath + L".bak";
    p.replace_extension(".bak");
    return fromFsPath(p);
}

std::filesystem::path DxfFile::backupOfTarget(const std::filesystem::path& target)
{
    return fsPath(backupPath(fromFsPath(target)));
}

std::optional<std::wstring> DxfFile::backupOf(const std::wstring& path)
{
    // The file a write replaces, as AtomicFile follows the path to it.
    const std::filesystem::path target = SharedFolderLinks::follow(fsPath(path)).path;
    std::error_code error;
    // symlink_status does not follow a link, so a link that is itself left at the target counts as
    // standing. An error other than a missing file counts as standing too, which errs towards
    // reporting a backup.
    const bool standing = !target.empty() && std::filesystem::symlink_status(target, error).type() !=
                                                 std::filesystem::file_type::not_found;
    if (!standing)
        return std::nullopt;
    return fromFsPath(backupOfTarget(target));
}

Status DxfFile::read(Database& into, const std::wstring& path, std::wstring& message)
{
    const std::wstring resolved = resolvePath(path);
    AtomicFile::removeStaleTemporaries(fsPath(resolved));
    DxfFileBuffer file;
    if (const Status s = file.read(fsPath(resolved)); s != Status::ok) {
        // A folder would read as nothing, which would pass for an empty drawing.
        if (file.nodeKind()) {
            message = L"the drawing file " + resolved + L" is " + file.nodeKind() + L", not a file";
            return Status::fileNotFound;
        }
        message = s == Status::fileNotFound ? L"cannot open the drawing file " + resolved + L": " + file.openError()
                                            : L"cannot read the drawing file " + resolved;
        return s;
    }
    DxfFileReader reader(into);
    const Status s = reader.read(file);
    if (s != Status::ok)
        message = resolved + L", " + reader.errorMessage();
    return s;
}

Status DxfFile::write(Database& db, const std::wstring& path, bool backup, std::wstring& message)
{
    return writeThrough(db, path, backup, AtomicFile::Sharing::asBefore, false, {}, message);
}

Status DxfFile::writeOwnerOnly(Database& db, const std::wstring& path, std::wstring& message, bool newName,
                              const std::string& mark)
{
    return writeThrough(db, path, false, AtomicFile::Sharing::ownerOnly, newName, mark, message);
}

Status DxfFile::writeThrough(Database& db, const std::wstring& path, bool backup, AtomicFile::Sharing sharing,
                             bool newName, const std::string& mark, std::wstring& message)
{
    const std::wstring resolved = resolvePath(path);
    std::string head;
    std::string body;
    DxfFileWriter writer(db);
    // Only copies of a session's work are written for their owner only.
    writer.setLeavesOutUnwritable(sharing == AtomicFile::Sharing::ownerOnly);
    if (const Status s = writer.write(head, body); s != Status::ok) {
        message = resolved + L": " + writer.errorMessage();
        return s;
    }
    // The mark must be a single line: groups are pairs of lines, so a line break inside it would
    // shift the pairs after it.
    if (!mark.empty())
        head.insert(0, "999\n" + mark + "\n");
    AtomicFile file(fsPath(resolved), sharing);
    // keepPreviousAs and claimFreeName set up the file before begin(), so they have to precede the
    // chain below.
    if (backup)
        file.keepPreviousAs(backupOfTarget(file.target()));
    if (newName)
        file.claimFreeName();
    // The steps stop at the first failure, and commit comes last, so it is reached only when both
    // parts were appended. nameTaken tells a lost race for the name from other file errors.
    if (!file.begin() || !file.append(head) || !file.append(body) || !file.commit()) {
        message = resolved + L": " + file.errorMessage();
        return file.nameTaken() ? Status::duplicateKey : Status::fileAccessErr;
    }
    // When objects were left out, the note in message tells of it, so the warning is printed only
    // when nothing was.
    if (!writer.warning().empty() && writer.leftOut().empty())
        std::fprintf(stderr, "cadhost: %s: %s\n", toUtf8(resolved).c_str(), toUtf8(writer.warning()).c_str());
    message = leftOutNote(writer.leftOut());
    return Status::ok;
}

std::wstring DxfFile::leftOutNote(const std::vector<std::wstring>& leftOut)
{
    if (leftOut.empty())
        return {};
    if (leftOut.size() == 1)
        return L"leaves out what could not be written: " + leftOut.front();
    return L"leaves out " + std::to_wstring(leftOut.size()) + L" objects that could not be written, the first: " +
           leftOut.front();
}

} // namespace cad
