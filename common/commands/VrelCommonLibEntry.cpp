// The shared library as a host module: the host loads it first (acad.rx),
// so its classes exist before the modules that use them. Its commands,
// service and classes exist only while the host has it initialised as an
// application; loaded merely as another module's dependency it registers
// nothing.

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniFileBatch.h"
#include "common/commands/VrelCommonCommandTable.h"
#include "common/drawing/CResultLocateUtil.h"
#include "common/drawing/OstrelMarkPoint.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"
#include "host/base/RxClass.h"
#include "host/base/RxObject.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/ModuleEntry.h"
#include "host/editor/ServiceDictionary.h"
#include "host/ui/UiWork.h"

namespace {

constexpr const wchar_t* kVrelCommonServiceName = L"VRELCOMMONLIB_DBXSERVICE";

void InitialiseVrelCommon()
{
    const std::wstring aliasFile = CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()) + L"/CommandAliasCD.ini";
    const CIniFile aliases(aliasFile);
    // Every command's alias from one reading of the file.
    const CIniFileBatch aliasText(aliasFile);
    VrelCommonCommandTable::RegisterAll(aliases);
    cad::ServiceDictionary::instance().registerService(kVrelCommonServiceName);
    OstrelDwgTable::rxInit();
    OstrelDwgRegionTable::rxInit();
    OstrelMarkPoint::rxInit();
    cad::RxClass::buildClassHierarchy();
}

void UnloadVrelCommon()
{
    VrelCommonCommandTable::RemoveAll();
    // Nothing of the library's code may stay behind: its window and the
    // work it left for later go now.
    CResultLocateUtil::CloseResultLocateDlg();
    cad::runPendingUiWork();
    delete cad::ServiceDictionary::instance().remove(kVrelCommonServiceName);
    cad::deleteRxClass(OstrelDwgRegionTable::desc());
    cad::deleteRxClass(OstrelDwgTable::desc());
    cad::deleteRxClass(OstrelMarkPoint::desc());
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return cad::DynamicLinker::answerEntryPoint(message, appId, InitialiseVrelCommon, UnloadVrelCommon);
}

CAD_DEFINE_API_VERSION()
