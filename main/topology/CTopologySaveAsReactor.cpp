/*
 * Ties the files kept beside a drawing to the editor's save, close and command events. beginSave
 * notes what the write is about to destroy, and saveComplete takes that note to carry files to the
 * new name and settle, put back or forget those of the old one. A close puts files back or forgets
 * them, and the end of a command settles those of the current drawing. Both maps are keyed by the
 * database pointer, so a note or a file list belongs to one open drawing.
 */
#include "main/topology/CTopologySaveAsReactor.h"

#include "main/topology/CDrawingFileStamp.h"
#include "main/topology/CDrawingFilesKeeper.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/topology/bim/CBimDrawingRows.h"
#include "main/topology/bim/CBimDrawingWork.h"

#include "host/editor/Autosave.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/Editor.h"
#include "host/platform/Path.h"

#include <memory>
#include <optional>

namespace {

// Holds the one instance; an empty pointer means detached, which is what Attach tests and Detach
// restores.
std::unique_ptr<CTopologySaveAsReactor>& Attached()
{
    static std::unique_ptr<CTopologySaveAsReactor> reactor;
    return reactor;
}

// What the session holds in place of the file (a drawing open read-only).
const std::string* HeldBack(const CFilesWithDrawing::Kind& kind, const std::wstring& drawing)
{
    // Null both when the drawing has no file of this kind and when the keeper holds nothing back
    // for it.
    const std::optional<std::wstring> file = CFilesWithDrawing::FileOf(kind, drawing);
    return file ? CDrawingFilesKeeper::Instance().HeldBack(*file) : nullptr;
}

} // namespace

CTopologySaveAsReactor::CTopologySaveAsReactor() { cad::Editor::instance().addReactor(this); }

// The constructor gave the editor a bare pointer to this object, so it has to be withdrawn before
// the object goes.
CTopologySaveAsReactor::~CTopologySaveAsReactor() { cad::Editor::instance().removeReactor(this); }

void CTopologySaveAsReactor::beginSave(cad::Database* db, const std::wstring& fileName)
{
    SaveStart start;
    const cad::Document* doc = cad::DocumentManager::instance().document(db);
    if (doc && doc->isNamedDrawing())
        start.oldName = doc->fileName();
    // Has to be asked now, because once the save is written a file stands at fileName in any case.
    // Saving a.dwg over itself finds the file but is not replacing; saving a.dwg onto an existing
    // b.dwg is.
    start.replacing = cad::pathExists(fileName) && !CFilesWithDrawing::SameFile(start.oldName, fileName);
    start.modified = doc && doc->isModified();
    // Assignment overwrites a note left by an earlier save of the same database that never reached
    // saveComplete.
    m_saves[db] = start;
}

void CTopologySaveAsReactor::saveComplete(cad::Database* db, const std::wstring& fileName)
{
    const auto found = m_saves.find(db);
    if (found == m_saves.end())
        return;
    // Copied out first, since erasing the entry destroys what found points to.
    const SaveStart start = found->second;
    m_saves.erase(found);
    CDrawingFilesKeeper& keeper = CDrawingFilesKeeper::Instance();
    const Files oldFiles = FilesOf(start.oldName);
    // The files that go with the drawing are those it was saved with.
    for (const auto& [kind, file] : oldFiles)
        keeper.Settle(file, CDrawingFileStamp::Read(db, *kind));
    // Entered on a first save, where the old name is empty, and when the name changed; saving
    // a.dwg as a.dwg skips it. The files were settled above, so HeldBack is asked only after that.
    // PutBack comes after both follow calls, which start from the files of the old name.
    if (start.oldName.empty() || !CFilesWithDrawing::SameFile(start.oldName, fileName)) {
        const CFilesWithDrawing::Kind& routes = CTopologyMapUtil::RoutesFiles();
        CTopologyMapUtil::FollowSavedDrawing(start.oldName, fileName, start.replacing, HeldBack(routes, start.oldName));
        const CFilesWithDrawing::Kind& rows = CBimDrawingRows::Files();
        CFilesWithDrawing::Follow(rows, start.oldName, fileName, start.replacing, HeldBack(rows, start.oldName));
        // The old file holds the drawing as it was saved there: so do its
        // files, unless the drawing was saved elsewhere as it stood there.
        if (start.modified)
            for (const auto& [kind, file] : oldFiles)
                keeper.PutBack(file);
    }
    // Forgetting comes last, because the steps above still ask the keeper for held-back content
    // and for what to put back.
    for (const auto& [kind, file] : oldFiles)
        keeper.Forget(file);
    // Covers the files at the new name too; after a save in place these are the same files and the
    // loop repeats the one above.
    for (const auto& [kind, file] : FilesOf(fileName))
        keeper.Forget(file);
}

void CTopologySaveAsReactor::beginClose(cad::Database* db)
{
    const cad::Document* doc = cad::DocumentManager::instance().document(db);
    if (!doc || !doc->isNamedDrawing())
        return;
    CDrawingFilesKeeper& keeper = CDrawingFilesKeeper::Instance();
    // Changes given up take the files' content with them; changes kept for
    // the next session keep the files that fit them.
    const bool givenUp = doc->isModified() && !cad::Autosave::instance().keepsUnsaved();
    for (const auto& [kind, file] : FilesOf(*doc)) {
        if (givenUp)
            keeper.PutBack(file);
        else
            keeper.Forget(file);
    }
    // The loop above walks a list stored in this very entry, so it can be erased only now. The
    // pointer used as key means nothing once the database is gone.
    m_files.erase(db);
}

// All three endings settle alike, as a cancelled or failed command may already have changed the
// drawing.
void CTopologySaveAsReactor::commandEnded(const std::wstring&) { SettleCurrentFiles(); }

void CTopologySaveAsReactor::commandCancelled(const std::wstring&) { SettleCurrentFiles(); }

void CTopologySaveAsReactor::commandFailed(const std::wstring&) { SettleCurrentFiles(); }

CTopologySaveAsReactor::Files CTopologySaveAsReactor::FilesOf(const std::wstring& drawing)
{
    Files files;
    // Kinds without carry are left out, and so are kinds for which this drawing has no file.
    for (const CFilesWithDrawing::Kind* kind : CFilesWithDrawing::Kinds())
        if (kind->carry)
            if (const std::optional<std::wstring> file = CFilesWithDrawing::FileOf(*kind, drawing))
                files.emplace_back(kind, *file);
    return files;
}

const CTopologySaveAsReactor::Files& CTopologySaveAsReactor::FilesOf(const cad::Document& doc)
{
    // A first visit creates an entry with an empty name, which differs from the name of a saved
    // drawing, so the files are looked up at once. A map keeps references to its entries valid
    // until they are erased, so the returned list holds until beginClose.
    NamedFiles& named = m_files[doc.database()];
    if (named.drawing != doc.fileName()) {
        named.drawing = doc.fileName();
        named.files = FilesOf(named.drawing);
    }
    return named.files;
}

void CTopologySaveAsReactor::SettleCurrentFiles()
{
    cad::Document* doc = cad::DocumentManager::instance().curDocument();
    if (!doc)
        return;
    // Done before the tests below, so it also happens for a drawing without a file and when the
    // keeper holds nothing.
    CBimDrawingWork::KeepCarried(*doc);
    CDrawingFilesKeeper& keeper = CDrawingFilesKeeper::Instance();
    if (!keeper.KeepsAny() || !doc->isNamedDrawing())
        return;
    // A stamp is read from the drawing only for files the keeper holds, which spares the rest that
    // work after each command.
    for (const auto& [kind, file] : FilesOf(*doc))
        if (keeper.Keeps(file))
            keeper.Settle(file, CDrawingFileStamp::Read(doc->database(), *kind));
}

void CTopologySaveAsReactor::Attach()
{
    if (Attached())
        return;
    // Kinds are registered before the reactor exists, so its first callback already finds them.
    CFilesWithDrawing::Register(CTopologyMapUtil::RoutesFiles());
    CFilesWithDrawing::Register(CBimDrawingRows::Files());
    Attached() = std::make_unique<CTopologySaveAsReactor>();
}

void CTopologySaveAsReactor::Detach()
{
    // The reverse of Attach: the reactor stops listening before its kinds are withdrawn.
    Attached().reset();
    CFilesWithDrawing::Unregister(CTopologyMapUtil::RoutesFiles());
    CFilesWithDrawing::Unregister(CBimDrawingRows::Files());
}
