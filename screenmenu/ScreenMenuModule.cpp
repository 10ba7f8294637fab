// The screen menu's entry: at load the command SHOWSCREENMENU, the menu the
// setting names, the toolbars of the toolbar file and the Alt+Insert filter; every drawing opened shows the
// menu again, the last drawing closed takes it down; at unload everything
// goes.
#include "screenmenu/CShowScreenMenuCmd.h"
#include "screenmenu/ScreenMenuForms.h"
#include "screenmenu/ScreenMenuKeyFilter.h"
#include "screenmenu/ToolbarFile.h"

#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/ModuleEntry.h"
#include "host/editor/WindowMessage.h"
#include "host/platform/CommandLineOutput.h"

namespace {

constexpr const wchar_t* kScreenMenuCommandGroup = L"VRELSM";

bool g_bFilterRegistered = false;

void ShowScreenMenu()
{
    CShowScreenMenuCmd cmd;
    cmd.Execute();
}

void InitScreenMenuModule()
{
    cad::CommandStack::instance().addCommand(kScreenMenuCommandGroup, L"SHOWSCREENMENU", L"ytcd", cad::cmdflag::modal,
                                             ShowScreenMenu);
    ScreenMenuForms::Instance().DisplayScreenMenu();
    ToolbarFile::CreateToolbarsFromFile();
    g_bFilterRegistered = cad::registerFilterWinMsg(FilterLetter);
    if (!g_bFilterRegistered)
        cad::print(L"无法注册钩子函数FilterLetter\n");
}

void UnloadScreenMenuModule()
{
    cad::CommandStack::instance().removeGroup(kScreenMenuCommandGroup);
    ScreenMenuForms::Instance().CloseShownForm();
    if (g_bFilterRegistered)
        cad::removeFilterWinMsg(FilterLetter);
    g_bFilterRegistered = false;
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    if (message == cad::AppMsg::loadDrawing)
        ScreenMenuForms::Instance().DisplayScreenMenu();
    else if (message == cad::AppMsg::unloadDrawing && cad::DocumentManager::instance().documentCount() <= 1)
        ScreenMenuForms::Instance().CloseShownForm();
    return cad::DynamicLinker::answerEntryPoint(message, appId, InitScreenMenuModule, UnloadScreenMenuModule);
}

CAD_DEFINE_API_VERSION()
