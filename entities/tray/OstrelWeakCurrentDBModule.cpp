// The object-database module's entry: at load the entity classes, their
// hierarchy and the module's service; at unload the design modules that
// stand on these classes first, then the service and the classes.
#include "entities/tray/EntityClassTable.h"

#include "common/base/CFileUtil.h"
#include "host/base/RxClass.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/ModuleEntry.h"
#include "host/editor/ServiceDictionary.h"

namespace {

constexpr const wchar_t* kServiceName = L"OSTRELOstrelWeakCurrentDB_DBXSERVICE";
// The design modules, by the names their unload is asked for with.
constexpr const wchar_t* kDependentModules[] = {L"OstrelWeakCurrent.arx", L"OstrelWeakCurrentPlane.arx"};

void InitApplication()
{
    EntityClassTable::RegisterAll();
    cad::RxClass::buildClassHierarchy();
    cad::ServiceDictionary::instance().registerService(kServiceName);
}

void UnloadApplication()
{
    for (const wchar_t* szModule : kDependentModules)
        if (CFileUtil::IsArxFileLoaded(szModule))
            cad::DynamicLinker::instance().unloadModule(szModule);
    delete cad::ServiceDictionary::instance().remove(kServiceName);
    EntityClassTable::DeleteAll();
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return cad::DynamicLinker::answerEntryPoint(message, appId, InitApplication, UnloadApplication);
}

CAD_DEFINE_API_VERSION()
