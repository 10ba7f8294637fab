// The leader module's entry: at load its command, the leader class, its
// service, the text margin from VrelCommonDB.ini and the double-click
// handler; at unload the same taken away.
#include "leader/CCommonDBTestCmd.h"
#include "leader/COstrelLeaderDoubleClick.h"
#include "leader/OstrelLeader.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CIniFile.h"
#include "host/base/RxClass.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/ModuleEntry.h"
#include "host/editor/ServiceDictionary.h"

namespace {

constexpr const wchar_t* kCommandGroup = L"VrelCommonDB";
constexpr const wchar_t* kServiceName = L"OSTRELVRELCOMMONDB_DBXSERVICE";
// Serves when the ini file gives no TextMarginScale under OstrelLeader.
constexpr double kDefaultTextMarginScale = 0.2;

// Owned by this module from load to unload; null outside that span.
COstrelLeaderDoubleClick* g_pLeaderDoubleClick = nullptr;

void CommonDBTest()
{
    CCommonDBTestCmd cmd;
    cmd.Execute();
}

void ReadTextMarginScale()
{
    const CIniFile ini(CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()) + L"/VrelCommonDB.ini");
    double scale = kDefaultTextMarginScale;
    // The default is assigned again on failure, so whatever the failed read left in scale does not
    // count.
    if (!ini.GetValueOfKey(L"OstrelLeader", L"TextMarginScale", scale))
        scale = kDefaultTextMarginScale;
    // A static member, so the one value is shared by all leaders of the session.
    OstrelLeader::m_textMarginScale = scale;
}

void InitApplication()
{
    cad::CommandStack::instance().addCommand(kCommandGroup, L"CommonDBTest", L"CommonDBTest", cad::cmdflag::modal,
                                             CommonDBTest);
    // The class must be registered before the hierarchy is built, and desc() further down relies
    // on both.
    OstrelLeader::rxInit();
    cad::RxClass::buildClassHierarchy();
    cad::ServiceDictionary::instance().registerService(kServiceName);
    ReadTextMarginScale();
    g_pLeaderDoubleClick = new COstrelLeaderDoubleClick();
    // The class descriptor gets the handler's pointer, so the handler has to outlive this
    // attachment; UnloadApplication detaches it before deleting it.
    OstrelLeader::desc()->addX(cad::DoubleClickEdit::desc(), g_pLeaderDoubleClick);
}

void UnloadApplication()
{
    // Takes away by group, so a command added later under kCommandGroup needs no line of its own
    // here.
    cad::CommandStack::instance().removeGroup(kCommandGroup);
    if (cad::RxClass* leaderClass = OstrelLeader::desc()) {
        // Order matters: the handler is detached while the descriptor still exists, then the
        // descriptor goes, and the handler is deleted last, when nothing refers to it.
        leaderClass->delX(cad::DoubleClickEdit::desc());
        cad::deleteRxClass(leaderClass);
    }
    delete g_pLeaderDoubleClick;
    g_pLeaderDoubleClick = nullptr;
    // remove() hands back the object registered under the name, and deleting it here ends its
    // life.
    delete cad::ServiceDictionary::instance().remove(kServiceName);
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return cad::DynamicLinker::answerEntryPoint(message, appId, InitApplication, UnloadApplication);
}

CAD_DEFINE_API_VERSION()
