#pragma once

#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"

#include <cstdlib>
#include <filesystem>

// The dialogs of the application common library's test module
// (tests/modules/appcommon) loaded, and no driver, so a dialog opens without
// a screen; false when the resources cannot be read.
inline bool LoadAppCommonProbeDialogs()
{
    const char* source = std::getenv("WCS_SOURCE_DIR");
    const bool loaded = cad::Resources::instance().loadFile(
        L"AppCommonProbe",
        std::filesystem::path(source ? source : ".") / "tests/modules/appcommon/AppCommonProbe.rc.json");
    cad::UiDriver::install(nullptr);
    return loaded;
}
