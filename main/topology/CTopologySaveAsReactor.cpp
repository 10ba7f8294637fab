#include "main/topology/CTopologySaveAsReactor.h"

#include "main/topology/CDrawingRoutesStamp.h"
#include "main/topology/CFilesWithDrawing.h"
#include "main/topology/CRoutesFileKeeper.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/topology/bim/CBimDrawingRows.h"

#include "host/editor/Autosave.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/Editor.h"
#include "host/platform/InputFile.h"
#include "host/platform/Path.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace {

// As much as the BIM export reads of a record.
constexpr std::uint64_t kMostBimRecordBytes = std::uint64_t{64} << 20;

std::unique_ptr<CTopologySaveAsReactor>& Attached()
{
    static std::unique_ptr<CTopologySaveAsReactor> reactor;
    return reactor;
}

// The record of the BIM rows names no drawing: the new drawing's record is
// a copy of the old one's, once it reads as a record. The record of a
// drawing replaced by one without a record stays: the rows it names were
// written from that name, and the drawing saved there now is the one to
// meet them again (the guide run once more where it ran).
const CFilesWithDrawing::Kind& BimRowsFiles()
{
    static const CFilesWithDrawing::Kind rows{
        L"BIM导出记录",
        [](const std::wstring& drawingFile) { return CBimDrawingRows::RecordFileOf(drawingFile); },
        [](const std::wstring& from, const std::wstring&, const std::wstring&,
           std::wstring& why) -> std::optional<std::string> {
            cad::InputFile file(cad::fsPath(from), cad::InputFile::Refusal::silent);
            std::string bytes;
            if (!file.isOpen() || !file.readAll(bytes, kMostBimRecordBytes)) {
                why = file.errorMessage();
                return std::nullopt;
            }
            if (!CBimDrawingRows::Parse(bytes)) {
                why = L"它不是BIM导出记录";
                return std::nullopt;
            }
            return bytes;
        },
        false};
    return rows;
}

std::optional<std::wstring> RoutesFileOf(const std::wstring& drawingFile)
{
    return CFilesWithDrawing::FileOf(CTopologyMapUtil::RoutesFiles(), drawingFile);
}

} // namespace

CTopologySaveAsReactor::CTopologySaveAsReactor() { cad::Editor::instance().addReactor(this); }

CTopologySaveAsReactor::~CTopologySaveAsReactor() { cad::Editor::instance().removeReactor(this); }

void CTopologySaveAsReactor::beginSave(cad::Database* db, const std::wstring& fileName)
{
    SaveStart start;
    const cad::Document* doc = cad::DocumentManager::instance().document(db);
    if (doc && doc->isNamedDrawing())
        start.oldName = doc->fileName();
    start.replacing = cad::pathExists(fileName) && !CFilesWithDrawing::SameFile(start.oldName, fileName);
    m_saves[db] = start;
}

void CTopologySaveAsReactor::saveComplete(cad::Database* db, const std::wstring& fileName)
{
    const auto found = m_saves.find(db);
    if (found == m_saves.end())
        return;
    const SaveStart start = found->second;
    m_saves.erase(found);
    CRoutesFileKeeper& keeper = CRoutesFileKeeper::Instance();
    const std::optional<std::wstring> oldRoutes = RoutesFileOf(start.oldName);
    // The routes that go with the drawing are those it was saved with.
    if (oldRoutes)
        keeper.Settle(*oldRoutes, CDrawingRoutesStamp::Read(db));
    if (start.oldName.empty() || !CFilesWithDrawing::SameFile(start.oldName, fileName)) {
        CTopologyMapUtil::FollowSavedDrawing(start.oldName, fileName, start.replacing);
        CFilesWithDrawing::Follow(BimRowsFiles(), start.oldName, fileName, start.replacing);
        // The old file holds the drawing as it was saved there: so do its routes.
        if (oldRoutes)
            keeper.PutBack(*oldRoutes);
    }
    if (oldRoutes)
        keeper.Forget(*oldRoutes);
    if (const std::optional<std::wstring> newRoutes = RoutesFileOf(fileName))
        keeper.Forget(*newRoutes);
}

void CTopologySaveAsReactor::beginClose(cad::Database* db)
{
    const cad::Document* doc = cad::DocumentManager::instance().document(db);
    const std::optional<std::wstring> routes = doc && doc->isNamedDrawing() ? RoutesFileOf(doc->fileName()) : std::nullopt;
    if (!routes)
        return;
    CRoutesFileKeeper& keeper = CRoutesFileKeeper::Instance();
    // Changes kept for the next session keep the routes that fit them.
    if (doc->isModified() && cad::Autosave::instance().keepsUnsaved())
        keeper.Forget(*routes);
    else
        keeper.PutBack(*routes);
}

void CTopologySaveAsReactor::commandEnded(const std::wstring&) { SettleCurrentRoutes(); }

void CTopologySaveAsReactor::commandCancelled(const std::wstring&) { SettleCurrentRoutes(); }

void CTopologySaveAsReactor::commandFailed(const std::wstring&) { SettleCurrentRoutes(); }

void CTopologySaveAsReactor::SettleCurrentRoutes()
{
    if (!CRoutesFileKeeper::Instance().KeepsAny())
        return;
    const cad::Document* doc = cad::DocumentManager::instance().curDocument();
    const std::optional<std::wstring> routes = doc && doc->isNamedDrawing() ? RoutesFileOf(doc->fileName()) : std::nullopt;
    if (routes && CRoutesFileKeeper::Instance().Keeps(*routes))
        CRoutesFileKeeper::Instance().Settle(*routes, CDrawingRoutesStamp::Read(doc->database()));
}

void CTopologySaveAsReactor::Attach()
{
    if (!Attached())
        Attached() = std::make_unique<CTopologySaveAsReactor>();
}

void CTopologySaveAsReactor::Detach() { Attached().reset(); }
