// The user block library's entry: at load its two commands (local names
// from [UserBlockLibrary] of CommandAlias.ini) and the path of its
// database; at unload the command group goes.
#include "userblock/CInsertUserBlockCmd.h"
#include "userblock/CManageUserBlockCmd.h"
#include "userblock/UserBlockGlobals.h"

#include "common/base/CIniFile.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/ModuleEntry.h"

namespace {

// Loading adds both commands under this group and unloading removes it by the same name, so a
// command added under another name would outlive the module.
constexpr const wchar_t* kUserBlockCommandGroup = L"OSTRELUBL";
constexpr const wchar_t* kUserBlockAliasSection = L"UserBlockLibrary";

void ManageUserBlock()
{
    // Each run gets a command object of its own, so no member value carries over to the next run.
    CManageUserBlockCmd cmd;
    cmd.Execute();
}

void InsertUserBlock()
{
    CInsertUserBlockCmd cmd;
    cmd.Execute();
}

void InitApplication()
{
    const std::wstring folder = UserBlockApplicationFolder();
    const CIniFile aliases(folder + L"/CommandAlias.ini");
    // A further command needs only its row here; the loop looks up its alias and registers it.
    const struct {
        const wchar_t* globalName;
        void (*entry)();
    } commands[] = {{L"ManageUserBlock", ManageUserBlock}, {L"InsertUserBlock", InsertUserBlock}};
    for (const auto& command : commands) {
        // The global name goes in as the starting value and stays the local name unless the alias
        // lookup replaces it.
        std::wstring localName = command.globalName;
        aliases.GetValueOfKey(kUserBlockAliasSection, command.globalName, localName, 1000);
        cad::CommandStack::instance().addCommand(kUserBlockCommandGroup, command.globalName, localName,
                                                 cad::cmdflag::modal, command.entry);
    }
    // The table classes read this global each time they open the database, so it must be set
    // before either command runs.
    g_strUserBlockDbPath = folder + L"/Database/UserBlockLibrary.db";
}

void UnloadApplication() { cad::CommandStack::instance().removeGroup(kUserBlockCommandGroup); }

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return cad::DynamicLinker::answerEntryPoint(message, appId, InitApplication, UnloadApplication);
}

CAD_DEFINE_API_VERSION()
