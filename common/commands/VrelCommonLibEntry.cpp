// The shared library as a host module: the host loads it first (acad.rx),
// so its classes exist before the modules that use them.

#include "common/drawing/CResultLocateUtil.h"
#include "common/drawing/OstrelMarkPoint.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"
#include "host/base/RxClass.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/ModuleEntry.h"
#include "host/ui/UiWork.h"

namespace {

void Initialise(void* appId)
{
    cad::DynamicLinker::instance().unlockApplication(appId);
    cad::DynamicLinker::instance().registerAppMDIAware(appId);
    OstrelMarkPoint::rxInit();
    OstrelDwgTable::rxInit();
    OstrelDwgRegionTable::rxInit();
    cad::RxClass::buildClassHierarchy();
}

void Unload()
{
    // Nothing of the library's code may stay behind: its window and the
    // work it left for later go now.
    CResultLocateUtil::CloseResultLocateDlg();
    cad::runPendingUiWork();
    cad::deleteRxClass(OstrelDwgRegionTable::desc());
    cad::deleteRxClass(OstrelDwgTable::desc());
    cad::deleteRxClass(OstrelMarkPoint::desc());
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    switch (message) {
    case cad::AppMsg::init: Initialise(appId); break;
    case cad::AppMsg::unload: Unload(); break;
    default: break;
    }
    return 0;
}

CAD_DEFINE_API_VERSION()
