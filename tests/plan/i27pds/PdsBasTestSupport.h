/*
 * Sets up a drawing in which wiring commands and dialogs can run under a script. Derived fixtures
 * call SetUp here before adding anything, because it registers the entity classes, loads the
 * dialog resources and defines the symbol that addDevice places. A fixture that passes a copy name
 * also gets its own project database: the global path points to a temporary copy until TearDown
 * puts the old path back. Tests build records with record(), place them with addDevice() and look
 * for dialog messages with logged().
 */
#pragma once

#include "common/drawing/BlockTestSupport.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelFloorExtent.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/Path.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// A drawing with the device and floor classes registered, the wiring
// dialogs as the module's resources and, for the tests that read the
// catalog, a copy of the staged project database of their own.
class PdsBasTest : public BlockTest {
protected:
    // Only the pointer is kept, so the name must outlive the fixture; a string literal does. Null
    // means that the test needs no database.
    explicit PdsBasTest(const char* copyName = nullptr) : copyName_(copyName) {}

    void SetUp() override
    {
        BlockTest::SetUp();
        OstrelDeviceCollection::rxInit();
        OstrelRDDevice::rxInit();
        OstrelFloorExtent::rxInit();
        // Runs after the three registrations so that the hierarchy includes the new classes.
        cad::RxClass::buildClassHierarchy();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        // Drops resources left loaded under this name, so each test starts from a fresh load.
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            L"OstrelWeakCurrentPlane_x64", std::filesystem::path(source ? source : ".") / "resources" /
                                               "OstrelWeakCurrentPlane_x64" /
                                               "OstrelWeakCurrentPlane_x64.i27pds.rc.json"));
        symbol_ = define(L"设备符号", {circle(0, 0, 300)});
        if (!copyName_)
            return;
        const char* app = std::getenv("WCS_APP_DIR");
        ASSERT_NE(app, nullptr);
        // The process id keeps test programs running at the same time from sharing a copy, and a
        // leftover file of the same name is overwritten.
        copy_ = std::filesystem::temp_directory_path() /
                (std::string(copyName_) + "-" + std::to_string(::getpid()) + ".db");
        std::filesystem::copy_file(std::filesystem::path(app) / "Database" / "WeakCurrent.db", copy_,
                                   std::filesystem::copy_options::overwrite_existing);
        // Must be saved before the next line replaces it, as TearDown restores the path from here.
        previousDatabase_ = g_strDatabasePath;
        g_strDatabasePath = cad::fromFsPath(copy_);
    }
    void TearDown() override
    {
        if (copyName_) {
            // The path goes back before the copy is deleted, so the global does not keep naming a
            // removed file.
            g_strDatabasePath = previousDatabase_;
            std::filesystem::remove(copy_);
        }
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        BlockTest::TearDown();
    }

    // A device entity at the point holding the records.
    cad::ObjectId addDevice(const cad::Point3d& position, std::vector<CDevice> records)
    {
        // Numbers the records from 1 within each entity. The vector is passed by value, so the
        // caller's records keep their own numbers.
        for (size_t i = 0; i < records.size(); ++i)
            records[i].identity.SetRoomDeviceSequence(static_cast<int>(i) + 1);
        auto* entity = new OstrelRDDevice();
        entity->Set(symbol_, position, cad::Scale3d(1.0, 1.0, 1.0), 0.0);
        entity->SetDevices(records);
        return add(entity);
    }
    static CDevice record(int deviceId, const std::wstring& name, int subSystem, int type = 0,
                          const std::wstring& interfaces = L"-")
    {
        CDevice device;
        device.DeviceID = deviceId;
        device.Name = name;
        device.SubSystemID = subSystem;
        device.DeviceTypeID = type;
        // "-" stands for no interface property at all. An empty text is different: it adds the
        // property with an empty value.
        if (interfaces != L"-")
            device.properties.push_back({L"接口", 3, interfaces});
        return device;
    }
    cad::ObjectId addFloor(const std::wstring& number, double x1, double y1, double x2, double y2)
    {
        // The corners run around the rectangle, with (x1, y1) and (x2, y2) opposite each other.
        return add(new OstrelFloorExtent(cad::Point3d(x1, y1, 0), {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}},
                                         {0, 0, 0, 0}, number.c_str(), L"", cad::ObjectId(), 300.0, 150.0));
    }
    static bool logged(const std::wstring& part)
    {
        // Matches part of a line, so a test can name just the words that matter.
        for (const auto& line : cad::UiDriver::current().transcript())
            if (line.find(part) != std::wstring::npos)
                return true;
        return false;
    }

    // Set in SetUp, so addDevice can be used only after that.
    cad::ObjectId symbol_;

private:
    const char* copyName_;
    std::filesystem::path copy_;
    std::wstring previousDatabase_;
};
