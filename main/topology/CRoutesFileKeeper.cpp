/*
 * Keeps, per path, the bytes a routes file held before the session and those written for each
 * drawing stamp, so that the file can follow the drawing back and forth. KeepBefore has to run
 * ahead of the first write, and Wrote records each write after it. Settle and PutBack both go
 * through Restore, which picks the content by stamp and touches the file only if it still holds
 * what the trail says was left there. The trail's held stamp names the content now on disk.
 */
#include "main/topology/CRoutesFileKeeper.h"

#include "main/topology/CFilesWithDrawing.h"
#include "main/topology/CTopologyMap.h"

#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/InputFile.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"

#include <filesystem>
#include <system_error>

namespace {

// The constant false lets callers report and fail in one expression, after ||.
bool Unrestored(const std::wstring& path, const std::wstring& why)
{
    const std::wstring text = cad::format(L"拓扑关系文件%s未能恢复为图形所对应的内容: %s.", path.c_str(), why.c_str());
    cad::printToCommandLine(L"\n" + text);
    cad::Refusals::report(text);
    return false;
}

bool WriteRoutes(const std::wstring& path, const std::string& bytes)
{
    cad::AtomicFile file(cad::fsPath(path));
    return file.write(bytes) || Unrestored(path, file.errorMessage());
}

} // namespace

CRoutesFileKeeper& CRoutesFileKeeper::Instance()
{
    static CRoutesFileKeeper keeper;
    return keeper;
}

void CRoutesFileKeeper::KeepBefore(const std::wstring& path, const std::string& drawingStamp)
{
    // The first state kept for a path stands; a later call would otherwise take the session's own
    // output for the earlier content.
    if (Keeps(path))
        return;
    Trail trail;
    trail.beforeStamp = drawingStamp;
    trail.held = drawingStamp;
    cad::InputFile file(cad::fsPath(path), cad::InputFile::Refusal::silent);
    // For a missing file, before stays unset, which later means that there was no file. An
    // unreadable or oversized one clears beforeKept instead, so the two cases stay apart.
    if (!file.missing()) {
        std::string bytes;
        trail.beforeKept = file.isOpen() && file.readAll(bytes, CTopologyMap::kMostFileBytes);
        trail.before = std::move(bytes);
    }
    m_trails.emplace(path, std::move(trail));
}

void CRoutesFileKeeper::Wrote(const std::wstring& path, const std::string& stamp, std::string bytes)
{
    Trail& trail = m_trails[path];
    trail.written[stamp] = std::move(bytes);
    trail.held = stamp;
}

bool CRoutesFileKeeper::Settle(const std::wstring& path, const std::string& drawingStamp)
{
    const auto found = m_trails.find(path);
    return found == m_trails.end() || Restore(found, drawingStamp);
}

bool CRoutesFileKeeper::PutBack(const std::wstring& path)
{
    const auto found = m_trails.find(path);
    if (found == m_trails.end())
        return true;
    // Copied because Restore takes the stamp by reference and may erase the trail that owns it.
    const std::string before = found->second.beforeStamp;
    const bool putBack = Restore(found, before);
    // Erased by path, since Restore may already have invalidated the iterator. The trail goes even
    // when the restoring failed.
    m_trails.erase(path);
    return putBack;
}

bool CRoutesFileKeeper::Restore(std::map<std::wstring, Trail>::iterator found, const std::string& stamp)
{
    const std::wstring& path = found->first;
    Trail& trail = found->second;
    if (stamp == trail.held)
        return true;
    const auto written = trail.written.find(stamp);
    if (written == trail.written.end() && stamp != trail.beforeStamp)
        return true; // nothing the session kept fits that drawing
    if (!HoldsWhatWasLeft(path, trail)) {
        // Someone else wrote the file since (another session, a copy by
        // hand): what the session kept is no longer what it would undo.
        m_trails.erase(found);
        return true;
    }
    // Content written under the stamp wins over the earlier content, even if the stamp is also
    // beforeStamp.
    const bool restored = written != trail.written.end() ? WriteRoutes(path, written->second) : PutBefore(path, trail);
    // After a failure held keeps its old value, so a later Settle with the same stamp tries again.
    if (restored)
        trail.held = stamp;
    return restored;
}

bool CRoutesFileKeeper::HoldsWhatWasLeft(const std::wstring& path, const Trail& trail)
{
    const auto written = trail.written.find(trail.held);
    const bool leftWritten = written != trail.written.end();
    if (!leftWritten && !trail.beforeKept)
        return false;
    // A null left means that no file should be there, so a missing file is then the match and an
    // existing one a mismatch.
    const std::string* left = leftWritten ? &written->second : trail.before ? &*trail.before : nullptr;
    cad::InputFile file(cad::fsPath(path), cad::InputFile::Refusal::silent);
    if (file.missing())
        return left == nullptr;
    std::string bytes;
    return left && file.isOpen() && file.readAll(bytes, CTopologyMap::kMostFileBytes) && bytes == *left;
}

bool CRoutesFileKeeper::PutBefore(const std::wstring& path, const Trail& trail)
{
    if (!trail.beforeKept)
        return Unrestored(path, L"它此前的内容无法读取");
    if (trail.before)
        return WriteRoutes(path, *trail.before);
    // The session made the file: it goes, unless what stands there now is
    // no longer the file it made.
    std::wstring why;
    if (!CFilesWithDrawing::MayReplace(path, why))
        return Unrestored(path, L"它" + why);
    // A file already gone counts as success, because remove sets no error for it.
    std::error_code error;
    std::filesystem::remove(cad::fsPath(path), error);
    return !error || Unrestored(path, cad::fromUtf8(error.message()));
}
