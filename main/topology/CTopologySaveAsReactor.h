#pragma once

#include "host/editor/EditorReactor.h"

#include <map>
#include <string>

// The files beside a drawing follow what becomes of the drawing
// (CFilesWithDrawing): its routes and the record of its BIM rows go with it
// when it is saved under another name (SAVEAS, SAVE to a new file, --save,
// the save of the question before closing); the routes file is made to fit
// the drawing as saved, after each command (an undo takes the drawing's
// routes stamp back) and when its changes are given up at its close
// (CRoutesFileKeeper). The drawing's old name, and whether a file stood at
// the new one, are taken as the save begins and used once the file is
// written. One instance listens from Attach to Detach.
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
    };

    // The routes file of the current drawing takes what fits it.
    static void SettleCurrentRoutes();

    std::map<const cad::Database*, SaveStart> m_saves;
};
