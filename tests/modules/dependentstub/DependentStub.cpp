// A stand-in for a design module that stands on the entity module (the main
// and the floor-plan module), built under their file names: it only says
// when it goes, so the entity module's unload order can be seen.
#include "host/editor/DynamicLinker.h"
#include "host/editor/ModuleEntry.h"
#include "host/platform/CommandLineOutput.h"

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    switch (message) {
    case cad::AppMsg::init:
        cad::DynamicLinker::instance().unlockApplication(appId);
        cad::DynamicLinker::instance().registerAppMDIAware(appId);
        break;
    case cad::AppMsg::unload:
        cad::printToCommandLine(L"\n[stub] " + cad::DynamicLinker::instance().moduleName(appId) + L" unloaded\n");
        break;
    default:
        break;
    }
    return 0;
}

CAD_DEFINE_API_VERSION()
