// The floor-plan module's entry. At load: a killed library restore finished
// or undone, the side panel, the commands (local
// names from CommandAlias.ini), the project database's path, the double-click
// handlers, the document, database and editor reactors, and the main window's icon
// and title when the application's icon file is there. At unload the same taken away; the modeless windows also go
// with the last drawing.
#include "appcommon/AppCommonGlobals.h"
#include "plan/device/CWcpDatabaseReactor.h"
#include "plan/device/CWcpDocReactor.h"
#include "plan/device/CWcpEditorReactor.h"
#include "plan/library/CBackupRestore.h"
#include "plan/library/CExportDatabaseCmd.h"
#include "plan/shell/AsdkDataManager.h"
#include "plan/shell/CUserInterfaceUtil.h"
#include "plan/shell/PlanCommandTable.h"
#include "plan/entry/PlanDoubleClickHandlers.h"
#include "plan/shell/PlanGlobals.h"
#include "plan/shell/PlanKeyFilter.h"
#include "plan/shell/PlanModelessWindows.h"

#include "appcommon/AppCommonGlobals.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniFileBatch.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/ModuleEntry.h"
#include "host/editor/WindowMessage.h"
#include "host/platform/Path.h"
#include "host/ui/ApplicationFrame.h"
#include "host/ui/Image.h"

namespace {

constexpr int kFrameIconSize = 16;

CWcpDocReactor* g_pDocReactor = nullptr;
CWcpDatabaseReactor* g_pDatabaseReactor = nullptr;
CWcpEditorReactor* g_pEditorReactor = nullptr;

void ShowApplicationIconAndTitle()
{
    const std::wstring iconFile = PlanApplicationFolder() + L"/Ostrelteka.ico";
    if (!cad::pathExists(iconFile))
        return;
    auto& frame = cad::ApplicationFrame::instance();
    frame.setSmallIcon(cad::Image::load(cad::fsPath(iconFile), kFrameIconSize));
    frame.setTitle(L"澜图工坊2015");
}

void InitApplication()
{
    // A restore killed on the way is finished or undone before anything
    // reads the library.
    CBackupRestore::Recover(CExportDatabaseCmd::BackupFolders());
    CUserInterfaceUtil::ShowLeftDockControlBar();
    const std::wstring aliasFile = PlanApplicationFolder() + L"/CommandAlias.ini";
    const CIniFile aliases(aliasFile);
    // Every command's alias from one reading of the file.
    const CIniFileBatch aliasText(aliasFile);
    PlanCommandTable::RegisterAll(aliases);
    g_strDbPath = PlanApplicationFolder() + L"/Database/WeakCurrent.db";
    // The project-database classes of the module's own appcommon open this.
    g_strDatabasePath = g_strDbPath;
    PlanDoubleClickHandlers::AttachAll();
    if (!g_pDatabaseReactor)
        g_pDatabaseReactor = new CWcpDatabaseReactor();
    if (!g_pDocReactor)
        g_pDocReactor = new CWcpDocReactor(g_pDatabaseReactor);
    if (!g_pEditorReactor)
        g_pEditorReactor = new CWcpEditorReactor();
    ShowApplicationIconAndTitle();
}

void UnloadApplication()
{
    PlanCommandTable::RemoveAll();
    DestroyModelessWindows();
    // Every document's entity tooltip goes with the module.
    AsdkDataManager::Release();
    // Only the device insertion jig registers the filter; a jig cut short
    // must not leave it behind.
    cad::removeFilterWinMsg(FilterLetter);
    g_filterLetters.clear();
    PlanDoubleClickHandlers::DetachAll();
    delete g_pDocReactor;
    g_pDocReactor = nullptr;
    delete g_pEditorReactor;
    g_pEditorReactor = nullptr;
    // It leaves every drawing it joined first.
    delete g_pDatabaseReactor;
    g_pDatabaseReactor = nullptr;
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    if (message == cad::AppMsg::unloadDrawing && cad::DocumentManager::instance().documentCount() <= 1)
        DestroyModelessWindows();
    return cad::DynamicLinker::answerEntryPoint(message, appId, InitApplication, UnloadApplication);
}

CAD_DEFINE_API_VERSION()
