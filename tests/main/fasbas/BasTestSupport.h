/*
 * Prepares a drawing in which BAS devices can be placed, linked and read back by tests of the main
 * module. SetUp registers the custom entity classes, loads the dialogs, defines the symbol and
 * points the global database path at a private copy, which TearDown undoes. The static helpers
 * keep no device state: held() returns a copy from the entity, and a change counts only after
 * store() writes it back. A controller and its children must therefore be in the drawing before
 * setLoops() or link() is called on them.
 */
#pragma once

#include "common/drawing/BlockTestSupport.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/base/RxClass.h"
#include "host/platform/Path.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// A drawing of BAS controllers and monitored devices (device blocks of one
// symbol, information scale 1, label scale 100), the main module's dialogs
// as its resources and a copy of the staged project database of the test's
// own (its communication module: "AB7006").
class BasTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        // The custom classes are registered first, since buildClassHierarchy links the classes
        // known at that moment into the runtime tree.
        OstrelDeviceCollection::rxInit();
        OstrelRDDevice::rxInit();
        OstrelDwgTable::rxInit();
        OstrelDwgRegionTable::rxInit();
        cad::RxClass::buildClassHierarchy();
        // A derived fixture has to clear scaled_ before this runs, for example in its constructor.
        if (scaled_)
            CDwgScaleUtil::SetScale(1, 100, db());
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const std::filesystem::path resources =
            std::filesystem::path(source ? source : ".") / "resources" / "OstrelWeakCurrent_x64";
        // Unloading first lets the module start from the files listed here, whatever an earlier
        // test loaded under that name.
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64",
            {resources / "OstrelWeakCurrent_x64.rc.json", resources / "OstrelWeakCurrent_x64.bas.rc.json",
             resources.parent_path() / "appcommon" / "appcommon.rc.json"}));
        symbol_ = define(L"BAS设备", {circle(0, 0, 300)});
        const char* app = std::getenv("WCS_APP_DIR");
        // Unlike the source folder, this one has no fallback, and a path must not be built from a
        // null pointer.
        ASSERT_NE(app, nullptr);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process ID and test name together keep tests running in parallel off each other's file,
        // as in "bas-1234-SomeTest.db".
        database_ = std::filesystem::temp_directory_path() /
                    ("bas-" + std::to_string(::getpid()) + "-" + info->name() + ".db");
        // Overwriting covers a file left by an earlier run that had the same process ID.
        std::filesystem::copy_file(std::filesystem::path(app) / "Database" / "WeakCurrent.db", database_,
                                   std::filesystem::copy_options::overwrite_existing);
        previousDatabase_ = g_strDatabasePath;
        g_strDatabasePath = cad::fromFsPath(database_);
    }
    void TearDown() override
    {
        // The global path goes back before the copy is deleted, so it never names a file that is
        // gone.
        g_strDatabasePath = previousDatabase_;
        std::error_code ec;
        std::filesystem::remove(database_, ec);
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        BlockTest::TearDown();
    }

    static CDevice record(const std::wstring& name, int type, const std::wstring& interfaces = L"-")
    {
        CDevice device;
        device.Name = name;
        device.DeviceTypeID = type;
        device.SubSystemID = 2;
        // "-" stands for no interface property at all, which differs from an empty string: that
        // would be stored as a property with an empty value.
        if (interfaces != L"-")
            device.properties.push_back({L"接口", 3, interfaces});
        return device;
    }
    // A device entity at the point holding the records.
    cad::ObjectId addDevice(const cad::Point3d& position, std::vector<CDevice> records,
                            cad::ObjectId block = cad::ObjectId())
    {
        // Sequences count from 1 in the order of the vector, so two records get 1 and 2. held()
        // and store() subtract 1 to index them. The vector is a copy, so the caller's records keep
        // their numbers.
        for (size_t i = 0; i < records.size(); ++i)
            records[i].identity.SetRoomDeviceSequence(static_cast<int>(i) + 1);
        auto* entity = new OstrelRDDevice();
        entity->Set(block.isNull() ? symbol_ : block, position, cad::Scale3d(1.0, 1.0, 1.0), 0.0);
        entity->SetDevices(records);
        return add(entity);
    }
    cad::ObjectId addDevice(double x, const CDevice& device) { return addDevice({x, 0, 0}, {device}); }

    static CDevice held(cad::ObjectId id, int sequence = 1)
    {
        std::vector<CDevice> devices;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. If
        // the read gives no devices, at() throws.
        EXPECT_TRUE(OstrelDeviceCollection::GetDevices(id, devices));
        return devices.at(static_cast<size_t>(sequence - 1));
    }
    static void store(cad::ObjectId id, const CDevice& device, int sequence = 1)
    {
        // The entity is written as a whole list, so it is read first and one record replaced; the
        // others stay as they were.
        std::vector<CDevice> devices;
        ASSERT_TRUE(OstrelDeviceCollection::GetDevices(id, devices));
        devices.at(static_cast<size_t>(sequence - 1)) = device;
        ASSERT_TRUE(OstrelDeviceCollection::SetDevices(id, devices));
    }
    // The controller's loops, by name.
    static void setLoops(cad::ObjectId controller, const std::vector<std::wstring>& names)
    {
        CDevice device = held(controller);
        // The names replace the former loops, so a second call does not add to the first.
        device.subDevices.clear();
        for (const std::wstring& name : names) {
            CDeviceLoop loop;
            loop.deviceIdentity = device.identity;
            loop.name = name;
            loop.type = L"Loop";
            device.subDevices.push_back(loop);
        }
        store(controller, device);
    }
    // A link of the child (its first device) to the parent's loop ("":
    // directly), appended to the child's links.
    static void link(cad::ObjectId child, cad::ObjectId parent, const std::wstring& loop, int sequence,
                     const std::wstring& cables = L"")
    {
        // Only the child is written. It records the parent's identity as it is now, so the parent
        // must already be in the drawing.
        CDevice device = held(child);
        CDeviceLink link;
        link.childDeviceIdentity = device.identity;
        link.parentDeviceIdentity = held(parent).identity;
        link.parentSubDeviceName = loop;
        link.sequence = static_cast<std::int16_t>(sequence);
        link.cables = cables;
        device.deviceLinks.push_back(link);
        store(child, device);
    }
    static std::vector<CDevice> allDevices()
    {
        std::vector<CDevice> devices;
        CDeviceUtil::GetAllDevices(devices);
        return devices;
    }
    // Model space's entities of a class, in their order.
    template <class T> std::vector<cad::ObjectId> idsOf() const
    {
        std::vector<cad::ObjectId> ids;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (cad::ObjectGuard<T>(id, cad::OpenMode::forRead))
                ids.push_back(id);
        return ids;
    }
    static bool logged(const std::wstring& part)
    {
        // The part has to lie within one transcript line; text that runs over two lines is not
        // found.
        for (const auto& line : cad::UiDriver::current().transcript())
            if (line.find(part) != std::wstring::npos)
                return true;
        return false;
    }

    // Off in a fixture of drawings without a drawing scale.
    bool scaled_ = true;
    cad::ObjectId symbol_;
    std::filesystem::path database_;

private:
    std::wstring previousDatabase_;
};
