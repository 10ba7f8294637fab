#pragma once

#include "entities/device/OstrelRdAxisGrid.h"
#include "entities/device/OstrelRectangle.h"
#include "entities/device/OstrelWcDimension.h"
#include "leader/OstrelLeader.h"

#include "host/base/RxClass.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"

#include <cstdlib>
#include <filesystem>

// The entity classes the annotation commands make and read, as their
// modules register them when they load.
inline void RegisterAnnotationClasses()
{
    OstrelRdAxisGrid::rxInit();
    OstrelRectangle::rxInit();
    OstrelWcDimension::rxInit();
    OstrelLeader::rxInit();
    cad::RxClass::buildClassHierarchy();
}

// The annotation dialogs as the suite's own resources.
inline bool LoadAnnotationResources()
{
    const char* source = std::getenv("WCS_SOURCE_DIR");
    return cad::Resources::instance().loadFile(
        cad::thisModuleResources(), std::filesystem::path(source ? source : ".") /
                                        "resources/OstrelWeakCurrentPlane_x64/OstrelWeakCurrentPlane_x64.annot.rc.json");
}
