/*
 * Writes the files beside a drawing and keeps their earlier contents in memory so they can be
 * given back. For a kind that goes back, Write begins a trail before it touches the file and then
 * files the new content under its stamp. Settle and PutBack both go through Restore, which picks
 * the content kept for a stamp, checks that the disk still holds what the session left, and only
 * then rewrites or removes the file. The trail's held stamp ties these steps together: it has to
 * name the content the session last left in the file or holds in its place.
 */
#include "main/topology/CDrawingFilesKeeper.h"

#include "main/topology/CDrawingFileStamp.h"
#include "main/topology/CTopologyMap.h"

#include "common/drawing/CFilesWithDrawing.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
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

// The largest of the files kept: the routes (a record of BIM rows is
// refused well below it).
constexpr std::uint64_t kMostKeptBytes = CTopologyMap::kMostFileBytes;

} // namespace

CDrawingFilesKeeper& CDrawingFilesKeeper::Instance()
{
    static CDrawingFilesKeeper keeper;
    return keeper;
}

CDrawingFilesKeeper::Put CDrawingFilesKeeper::Write(const CFilesWithDrawing::Kind& kind, cad::Database* db,
                                                    const std::wstring& path, const std::string& stamp,
                                                    std::string bytes, std::wstring& why)
{
    const cad::Document* doc = cad::DocumentManager::instance().document(db);
    // A database without an open document counts as writable; just a document open read-only holds
    // the content back.
    const bool holdBack = doc && doc->isReadOnly();
    const bool goesBack = !kind.stampRecord.empty();
    const std::string drawingStamp = CDrawingFileStamp::Read(db, kind);
    if (!holdBack) {
        if (!CFilesWithDrawing::MayWrite(path, why))
            return Put::refused;
        cad::AtomicFile file(cad::fsPath(path));
        // The trail has to begin before the write below, since it reads what stands in the file
        // now; afterwards that content would be gone.
        if (goesBack)
            TrailOf(kind, path, drawingStamp, false);
        if (!file.write(bytes)) {
            why = file.errorMessage();
            return Put::refused;
        }
        if (!goesBack)
            return Put::written;
    }
    // For a file just written this finds the trail begun above; for a held-back one it may begin
    // it here, without reading the disk.
    Trail& trail = TrailOf(kind, path, drawingStamp, holdBack);
    trail.written[stamp] = std::move(bytes);
    // The trail and the drawing take the new stamp together, and only after a successful write or
    // a hold-back, so a refused write leaves both at the old one.
    trail.held = stamp;
    CDrawingFileStamp::Write(db, kind, stamp);
    if (!holdBack)
        return Put::written;
    cad::printToCommandLine(cad::format(L"\n图形%s以只读方式打开, 没有写入它的%s%s: 本任务保留其内容, 图形另存为其他名称时随图形保存.",
                                        doc->fileName().c_str(), kind.name.c_str(), path.c_str()));
    return Put::heldBack;
}

// Returns the existing trail untouched, so beforeStamp and before keep describing the state ahead
// of the first write however many writes follow. The reference stays valid while other paths are
// added, as std::map does not move its elements.
CDrawingFilesKeeper::Trail& CDrawingFilesKeeper::TrailOf(const CFilesWithDrawing::Kind& kind, const std::wstring& path,
                                                         const std::string& drawingStamp, bool holdBack)
{
    const auto found = m_trails.find(path);
    if (found != m_trails.end())
        return found->second;
    Trail trail;
    trail.name = kind.name;
    trail.beforeStamp = drawingStamp;
    trail.held = drawingStamp;
    trail.heldBack = holdBack;
    if (!holdBack) {
        cad::InputFile file(cad::fsPath(path), cad::InputFile::Refusal::silent);
        // A missing file leaves before empty with beforeKept true, which PutBefore takes as an
        // order to delete. A file that stands but cannot be read sets beforeKept to false instead.
        if (!file.missing()) {
            std::string bytes;
            trail.beforeKept = file.isOpen() && file.readAll(bytes, kMostKeptBytes);
            trail.before = std::move(bytes);
        }
    }
    return m_trails.emplace(path, std::move(trail)).first->second;
}

const std::string* CDrawingFilesKeeper::HeldBack(const std::wstring& path) const
{
    const auto found = m_trails.find(path);
    if (found == m_trails.end() || !found->second.heldBack)
        return nullptr;
    // After an undo to the stamp from before the first write, held has no entry in written, so the
    // file on disk counts again. The pointer leads into the trail and does not outlive Forget or
    // PutBack.
    const auto written = found->second.written.find(found->second.held);
    return written == found->second.written.end() ? nullptr : &written->second;
}

bool CDrawingFilesKeeper::Settle(const std::wstring& path, const std::string& drawingStamp)
{
    const auto found = m_trails.find(path);
    return found == m_trails.end() || Restore(found, drawingStamp);
}

bool CDrawingFilesKeeper::PutBack(const std::wstring& path)
{
    const auto found = m_trails.find(path);
    if (found == m_trails.end())
        return true;
    // A copy, because Restore may erase the trail this string lives in.
    const std::string before = found->second.beforeStamp;
    const bool putBack = Restore(found, before);
    // Erased by key: the iterator is no longer valid if Restore has already dropped the trail, and
    // a second erase by key does nothing. The trail goes even when the restore failed.
    m_trails.erase(path);
    return putBack;
}

bool CDrawingFilesKeeper::Restore(std::map<std::wstring, Trail>::iterator found, const std::string& stamp)
{
    // Both references lead into the map's element, so neither may be used once it is erased below.
    const std::wstring& path = found->first;
    Trail& trail = found->second;
    if (stamp == trail.held)
        return true;
    const auto written = trail.written.find(stamp);
    if (written == trail.written.end() && stamp != trail.beforeStamp)
        return true; // nothing the session kept fits that drawing
    // With the file held back only the stamp moves; HeldBack then looks up the content that
    // belongs to it.
    if (trail.heldBack) {
        trail.held = stamp;
        return true;
    }
    if (!HoldsWhatWasLeft(path, trail)) {
        // Someone else wrote the file since (another session, a copy by
        // hand): what the session kept is no longer what it would undo.
        m_trails.erase(found);
        return true;
    }
    // With stamp A before the session and B, then C written, an undo to B writes back written[B];
    // a further undo to A finds no such entry, matches beforeStamp and goes to PutBefore.
    const bool restored = written != trail.written.end() ? WriteBack(path, trail, written->second) : PutBefore(path, trail);
    // On failure held keeps its old value, so a later call for the same stamp tries again instead
    // of returning early.
    if (restored)
        trail.held = stamp;
    return restored;
}

bool CDrawingFilesKeeper::HoldsWhatWasLeft(const std::wstring& path, const Trail& trail)
{
    const auto written = trail.written.find(trail.held);
    const bool leftWritten = written != trail.written.end();
    // Nothing is known to compare with when the earlier content was unreadable and held still
    // names it.
    if (!leftWritten && !trail.beforeKept)
        return false;
    // A null pointer here means the session left no file, so a missing file is then the expected
    // state and a standing one is not.
    const std::string* left = leftWritten ? &written->second : trail.before ? &*trail.before : nullptr;
    cad::InputFile file(cad::fsPath(path), cad::InputFile::Refusal::silent);
    if (file.missing())
        return left == nullptr;
    std::string bytes;
    return left && file.isOpen() && file.readAll(bytes, kMostKeptBytes) && bytes == *left;
}

bool CDrawingFilesKeeper::PutBefore(const std::wstring& path, const Trail& trail)
{
    if (!trail.beforeKept)
        return Unrestored(path, trail, L"它此前的内容无法读取");
    if (trail.before)
        return WriteBack(path, trail, *trail.before);
    // The session made the file: it goes, unless what stands there now is
    // no longer the file it made.
    std::wstring why;
    if (!CFilesWithDrawing::MayReplace(path, why))
        return Unrestored(path, trail, L"它" + why);
    std::error_code error;
    // A file that is already gone sets no error and so counts as removed.
    std::filesystem::remove(cad::fsPath(path), error);
    return !error || Unrestored(path, trail, cad::fromUtf8(error.message()));
}

bool CDrawingFilesKeeper::WriteBack(const std::wstring& path, const Trail& trail, const std::string& bytes)
{
    cad::AtomicFile file(cad::fsPath(path));
    return file.write(bytes) || Unrestored(path, trail, file.errorMessage());
}

// Returns false in every case, so callers can chain it after a failed step with ||.
bool CDrawingFilesKeeper::Unrestored(const std::wstring& path, const Trail& trail, const std::wstring& why)
{
    const std::wstring text =
        cad::format(L"%s%s未能恢复为图形所对应的内容: %s.", trail.name.c_str(), path.c_str(), why.c_str());
    cad::printToCommandLine(L"\n" + text);
    cad::Refusals::report(text);
    return false;
}
