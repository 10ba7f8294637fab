#pragma once

#include "common/drawing/CFilesWithDrawing.h"
#include "host/editor/EditorReactor.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cad {
class Document;
}

// The files beside a drawing that this module writes (CFilesWithDrawing:
// its routes and the record of its BIM rows) follow what becomes of the
// drawing: they go with it when it is saved under another name (SAVEAS,
// SAVE to a new file, --save, the save of the question before closing);
// the routes are made to fit the drawing as it stands after each command
// (an undo takes the drawing's stamp back), and as saved when its changes
// are given up at its close (CDrawingFilesKeeper); after each command the
// drawing carries again the work its BIM rows were written for, where an
// undo took it (CBimDrawingWork). The drawing's old name,
// whether a file stood at the new one and whether the drawing had changes
// are taken as the save begins and used once the file is written. While
// attached, the module's kinds of files are registered. One instance
// listens from Attach to Detach.
class CTopologySaveAsReactor : public cad::EditorReactor {
public:
    CTopologySaveAsReactor();
    ~CTopologySaveAsReactor() override;
    CTopologySaveAsReactor(const CTopologySaveAsReactor&) = delete;
    CTopologySaveAsReactor& operator=(const CTopologySaveAsReactor&) = delete;

    void beginSave(cad::Database* db, const std::wstring& fileName) override;
    void saveComplete(cad::Database* db, const std::wstring& fileName) override;
    void beginClose(cad::Database* db) override;
    void commandEnded(const std::wstring& globalName) override;
    void commandCancelled(const std::wstring& globalName) override;
    void commandFailed(const std::wstring& globalName) override;

    // Creates the one reactor unless it exists; Detach deletes it.
    static void Attach();
    static void Detach();

private:
    struct SaveStart {
        // The file the drawing had before (empty for one never saved).
        std::wstring oldName;
        // A file stood at the name saved to, which the save replaces.
        bool replacing = false;
        // The drawing had changes its old file does not hold.
        bool modified = false;
    };
    // A drawing's files of the kinds the module writes, by kind.
    using Files = std::vector<std::pair<const CFilesWithDrawing::Kind*, std::wstring>>;
    struct NamedFiles {
        std::wstring drawing;
        Files files;
    };

    static Files FilesOf(const std::wstring& drawing);
    // The document's files, found again only when its name changed.
    const Files& FilesOf(const cad::Document& doc);
    // The files of the current drawing take what fits it, and the drawing
    // carries its work again.
    void SettleCurrentFiles();

    std::map<const cad::Database*, SaveStart> m_saves;
    std::map<const cad::Database*, NamedFiles> m_files;
};
