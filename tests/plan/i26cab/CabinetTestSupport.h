/*
 * Prepares and clears what the cabinet, room and floor tests share, and reads back the message
 * boxes that a scripted command raised. SetUp starts from the device fixture, then registers one
 * more entity class, loads the dialogs and installs the database copy under the name the derived
 * test passes in. TearDown runs in reverse order: database, resources, base fixture.
 */
#pragma once

#include "entities/device/DeviceTestSupport.h"
#include "entities/device/OstrelFloorExtent.h"

#include "plan/PlanDatabaseCopy.h"

#include "host/ui/Resources.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A drawing with the device classes and the floor extent registered, the
// editor's dialogs loaded and a copy of the staged project database as the
// module's database.
class CabinetTest : public DeviceEntityTest {
protected:
    explicit CabinetTest(const char* szCopyName) : m_copyName(szCopyName) {}

    void SetUp() override
    {
        DeviceEntityTest::SetUp();
        OstrelFloorExtent::rxInit();
        cad::RxClass::buildClassHierarchy();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        // Unloading first lets the load below start from nothing, whatever an earlier test left
        // for this module.
        cad::Resources::instance().unload(cad::thisModuleResources());
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            cad::thisModuleResources(), std::filesystem::path(source ? source : ".") / "resources" /
                                            "OstrelWeakCurrentPlane_x64" /
                                            "OstrelWeakCurrentPlane_x64.i26cab.rc.json"));
        ASSERT_TRUE(m_database.Install(m_copyName));
    }
    void TearDown() override
    {
        m_database.Remove();
        cad::Resources::instance().unload(cad::thisModuleResources());
        DeviceEntityTest::TearDown();
    }

    // Cuts each matching line after its first ": ", so "message box: text" yields "text".
    static std::vector<std::wstring> messageBoxes()
    {
        std::vector<std::wstring> shown;
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            if (line.starts_with(L"message box:"))
                shown.push_back(line.substr(line.find(L": ") + 2));
        return shown;
    }

private:
    // Held as a bare pointer, so the name must outlive the fixture; a string literal does.
    const char* m_copyName;
    PlanDatabaseCopy m_database;
};
