#pragma once

#include "host/editor/EditorReactor.h"

#include <map>
#include <string>

// The routes beside a drawing (its topology file) go with it when it is
// saved under another name: SAVEAS, SAVE to a new file, --save, the save
// of the question before closing. The drawing's old name is taken as the
// save begins; once the file is written, CTopologyMapUtil::FollowSavedDrawing
// gives the new name its routes. One instance listens from Attach to Detach.
class CTopologySaveAsReactor : public cad::EditorReactor {
public:
    CTopologySaveAsReactor();
    ~CTopologySaveAsReactor() override;
    CTopologySaveAsReactor(const CTopologySaveAsReactor&) = delete;
    CTopologySaveAsReactor& operator=(const CTopologySaveAsReactor&) = delete;

    void beginSave(cad::Database* db, const std::wstring& fileName) override;
    void saveComplete(cad::Database* db, const std::wstring& fileName) override;

    // Creates the one reactor unless it exists; Detach deletes it.
    static void Attach();
    static void Detach();

private:
    // The file each drawing being saved had before, while its save runs
    // (empty for a drawing never saved).
    std::map<const cad::Database*, std::wstring> m_namesBeforeSave;
};
