// The main module's entry. At load: the commands (local names from
// CommandAlias.ini), version.ini, the main window's small icon, the project
// database's path, the BIM connection text, the document reactor, the
// reactor that gives a drawing saved under a new name its routes, a scale
// for the drawing open at load and a scale pane on every drawing's status
// bar. At unload the commands, the capacity window, the reactors and the
// panes go. A double click on a drawing table opens the table editor
// between the two.
#include "main/tables/COstrelDwgTableDoubleClick.h"
#include "main/shell/CStatusBarUtil.h"
#include "main/shell/CWeakCurrentDocReactor.h"
#include "main/shell/MainCommandTable.h"
#include "main/shell/MainGlobals.h"
#include "main/topology/CCheckCapacityDlg.h"
#include "main/topology/CTopologySaveAsReactor.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CVersionUtil.h"
#include "common/drawing/CDwgScaleUtil.h"

#include "host/database/Database.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/ModuleEntry.h"
#include "host/ui/ApplicationFrame.h"

namespace {

// The drawing open at load gets 1:100 whatever the settings say; those
// serve the drawings made afterwards.
void GiveWorkingDrawingAScale()
{
    cad::Database* pDb = cad::workingDatabase();
    if (!pDb)
        return;
    int nInfoScale = 0, nLabelScale = 0;
    if (!CDwgScaleUtil::GetScale(nInfoScale, nLabelScale, pDb))
        CDwgScaleUtil::SetScale(1, 100, pDb);
}

void InitApplication()
{
    const std::wstring app = MainApplicationFolder();
    MainCommandTable::RegisterAll(app + L"/CommandAlias.ini");
    CVersionUtil::UpdateVersion(app);
    CAppDirectoryUtility::SetFrameIcon(&cad::ApplicationFrame::instance());
    g_strDatabasePath = app + L"/Database/WeakCurrent.db";
    g_strBimConnectionString = ReadBimConnectionString();
    CreateWeakCurrentDocReactor();
    CTopologySaveAsReactor::Attach();
    GiveWorkingDrawingAScale();
    for (cad::Document* doc : cad::DocumentManager::instance().documents())
        CStatusBarUtil::AddDwgScalePane(doc);
    COstrelDwgTableDoubleClick::Attach();
}

void UnloadApplication()
{
    MainCommandTable::RemoveAll();
    CCheckCapacityDlg::DeleteHeld();
    DeleteWeakCurrentDocReactor();
    CTopologySaveAsReactor::Detach();
    COstrelDwgTableDoubleClick::Detach();
    for (cad::Document* doc : cad::DocumentManager::instance().documents())
        CStatusBarUtil::RemoveAllPanes(doc);
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    // The capacity window lives no longer than the last drawing.
    if (message == cad::AppMsg::unloadDrawing && cad::DocumentManager::instance().documentCount() <= 1)
        CCheckCapacityDlg::DeleteHeld();
    return cad::DynamicLinker::answerEntryPoint(message, appId, InitApplication, UnloadApplication);
}

CAD_DEFINE_API_VERSION()
