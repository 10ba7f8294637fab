/*
 * Prepares a drawing in which a take-off can count, and supplies the regions, devices and project
 * database that the tests feed to it. SetUp registers the classes, sets the scales, resets the
 * settings and creates an empty folder; TearDown clears the shared settings and database path and
 * removes the folder. The drawing, settings and database path are reached through shared state, so
 * derived fixtures must call both methods of this class.
 */
#pragma once

#include "appcommon/WiringTestSupport.h"
#include "main/tables/TablesTestSupport.h"

#include "appcommon/AppCommonGlobals.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelTee.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/Path.h"
#include "main/tables/CMaterialItem.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

// A drawing of wiring at information scale 1 (a drawing unit is a
// millimetre), every class a take-off counts registered, settings cleared,
// a folder of the test's own for the drawing file, its topology and a
// project database.
class TakeOffTest : public WiringTest {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        OstrelTee::rxInit();
        OstrelCross::rxInit();
        OstrelRdJiGui::rxInit();
        OstrelDeviceRect::rxInit();
        OstrelDwgTable::rxInit();
        OstrelDwgRegionTable::rxInit();
        // The hierarchy is built after the last registration so that it includes all the classes
        // above.
        cad::RxClass::buildClassHierarchy();
        CDwgScaleUtil::SetScale(1, 100, db());
        WriteMainSettings(L"");
        WriteLegendColumnSwitch(false);
        // The process id and the test's names go into the folder name, so tests running in
        // parallel processes do not share files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("takeoff-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // A folder left by an earlier process with the same id would otherwise bring old files
        // into the test.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        // The path is global; left set, it would point the next test at a database in the folder
        // removed below.
        g_strDatabasePath.clear();
        WriteMainSettings(L"");
        WriteLegendColumnSwitch(false);
        // With an error code, a failed removal does not throw, so the base class is still torn
        // down.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        WiringTest::TearDown();
    }

    // The square region from (0, 0) to (size, size), not in the drawing.
    static std::unique_ptr<cad::Polyline> Square(double size)
    {
        // The caller owns the polyline and must keep it alive while its raw pointer is in use.
        return std::unique_ptr<cad::Polyline>(
            CPolylineUtil::NewPolyline(cad::Point2dArray{{0, 0}, {size, 0}, {size, size}, {0, size}}, true));
    }

    // A project database made from the repository's schema and the rows.
    void UseProjectDatabase(const std::string& rows)
    {
        const char* source = std::getenv("WCS_SOURCE_DIR");
        std::ifstream schema(std::filesystem::path(source ? source : ".") / "resources/Database/schema.sql");
        std::stringstream sql;
        // Schema and rows run as one transaction. The rows are placed directly before COMMIT, so
        // their last statement must end with a semicolon.
        sql << "BEGIN;" << schema.rdbuf() << rows << "COMMIT;";
        const std::filesystem::path path = folder_ / "WeakCurrent.db";
        sqlite3* pDb = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &pDb), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(pDb, sql.str().c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(pDb);
        // The path is published only after the connection is closed, so code that opens it finds
        // the finished database.
        g_strDatabasePath = cad::fromFsPath(path);
    }

    cad::ObjectId addFitting(cad::Entity* fitting) { return add(fitting); }

    // Only the material name and the formula vary. Take-off rows carry the material name, not
    // Name, so that is the text to look for in the results.
    static CDevice NamedDevice(const wchar_t* material, const wchar_t* formula = L"")
    {
        CDevice device;
        device.Name = L"探测器";
        device.MaterialName = material;
        device.Spec = L"JTY";
        device.Unit = L"个";
        device.Formula = formula;
        device.DeviceCatalog = L"消防";
        return device;
    }

    std::filesystem::path folder_;
};

// The row of the name, or nullptr.
inline const CMaterialItem* FindRow(const std::vector<CMaterialItem>& items, const std::wstring& name)
{
    // The first match wins if a name occurs twice. The pointer refers into the caller's vector and
    // is valid only until that vector is changed or destroyed.
    for (const CMaterialItem& item : items)
        if (item.m_strName == name)
            return &item;
    return nullptr;
}
