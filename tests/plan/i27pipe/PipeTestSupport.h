/*
 * Gives the pipe tests a drawing with the device, cable and tray classes registered, a private
 * copy of the project database and an empty settings file. SetUp redirects the global database
 * path to the copy and TearDown puts it back, so PipeTypes may delete and insert rows freely in
 * between. The helpers place devices and trays of known outline, run no command themselves, and
 * read back pipes, settings and message boxes. SameVerts compares the vertices read with the
 * expected ones.
 */
#pragma once

#include "entities/device/DeviceTestSupport.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CPipeDbUtil.h"
#include "common/base/CIniFile.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "plan/shell/PlanModelessWindows.h"

#include "host/database/entities/Line.h"
#include "host/platform/Path.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// The pipe commands on a drawing with device and tray classes, the pipe
// dialogs as the module's resources, a settings file of its own and a copy
// of the project database whose conduit types the test chooses.
class PipeCommandTest : public DeviceEntityTest {
protected:
    void SetUp() override
    {
        DeviceEntityTest::SetUp();
        OstrelCablePath::rxInit();
        OstrelCable::rxInit();
        OstrelComponent::rxInit();
        OstrelBridge::rxInit();
        // Comes after the rxInit calls, as the hierarchy is built from the classes registered by
        // then.
        cad::RxClass::buildClassHierarchy();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const char* app = std::getenv("WCS_APP_DIR");
        ASSERT_NE(app, nullptr);
        // The module's dialogs with every part file beside the main one.
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        // The folder has to be set before the scope below loads the module's resources from it.
        cad::Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
        resources_ = std::make_unique<cad::ResourceScope>(L"OstrelWeakCurrentPlane_x64");
        // The process id in the name keeps test programs running side by side from writing into
        // each other's copy.
        copy_ = std::filesystem::temp_directory_path() / ("plan-pipes-" + std::to_string(::getpid()) + ".db");
        std::filesystem::copy_file(std::filesystem::path(app) / "Database" / "WeakCurrent.db", copy_,
                                   std::filesystem::copy_options::overwrite_existing);
        // Kept before the path is overwritten on the next line; TearDown has no other way to
        // restore it.
        previousDb_ = g_strDatabasePath;
        g_strDatabasePath = cad::fromFsPath(copy_);
        // Settings left by an earlier test would otherwise choose the starting type and elevation.
        std::filesystem::remove(cad::fsPath(CAppDirectoryUtility::GetIniFilePath()));
        // A square symbol 100 wide around its base point.
        symbol_ = CBlockUtil::AddBlockDef(
            L"方形设备", {new cad::Line({-50, -50, 0}, {50, -50, 0}), new cad::Line({50, -50, 0}, {50, 50, 0}),
                          new cad::Line({50, 50, 0}, {-50, 50, 0}), new cad::Line({-50, 50, 0}, {-50, -50, 0})},
            db());
    }
    void TearDown() override
    {
        // The windows go first, while the resources they were made from are still loaded.
        PlanModelessWindows::Instance().DestroyAll();
        std::filesystem::remove(cad::fsPath(CAppDirectoryUtility::GetIniFilePath()));
        g_strDatabasePath = previousDb_;
        std::filesystem::remove(copy_);
        // The scope is ended before the module's resources are unloaded by name.
        resources_.reset();
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        DeviceEntityTest::TearDown();
    }

    // The only conduit types: name, elevation (m), colour, enabled.
    struct PipeRow {
        // Only the name has to be given; {L"JDG"} is an enabled type at 3 m with colour 2.
        const wchar_t* name;
        double elevation = 3.0;
        int color = 2;
        bool enabled = true;
    };
    // Replaces the whole catalog and does not add to it, so a test may call it again for each
    // case. The rows go in one by one in the order given, which matters where the first type is
    // the fallback.
    static void PipeTypes(const std::vector<PipeRow>& rows)
    {
        std::vector<CPipe> existing;
        CPipeDbUtil::GetPipes(true, existing);
        for (const CPipe& pipe : existing)
            ASSERT_TRUE(CPipeDbUtil::DeletePipe(pipe.PipeID));
        for (const PipeRow& row : rows) {
            CPipe pipe;
            pipe.Name = row.name;
            // A material name that differs from the type name, such as 新设焊接钢管 for 焊接钢管, lets a
            // test see which of the two was stored.
            pipe.MaterialName = std::wstring(L"新设") + row.name;
            pipe.Spec = L"SC20";
            pipe.Unit = L"m";
            pipe.Formula = L"[数量]*1.05";
            pipe.Remark = L"吊顶内明敷";
            pipe.ColorIndex = row.color;
            pipe.LineWidth = 0.3;
            pipe.LineType = L"Continuous";
            pipe.Elevation = row.elevation;
            pipe.Enabled = row.enabled;
            ASSERT_GT(CPipeDbUtil::InsertPipe(pipe), 0);
        }
    }

    // A device entity of the square symbol at the point.
    cad::ObjectId Device(double x, double y) const
    {
        auto* device = new OstrelRDDevice();
        // At scale 1 and without rotation the outline lies 50 from the point on every side: a
        // device at x = 1000 reaches from 950 to 1050.
        device->Set(symbol_, cad::Point3d(x, y, 0), cad::Scale3d(1.0, 1.0, 1.0), 0.0);
        return add(device);
    }
    cad::ObjectId Tray(const cad::Point3d& start, const cad::Point3d& end, double width = 200) const
    {
        auto* tray = new OstrelBridge();
        tray->SetStartPoint(start, true);
        tray->SetEndPoint(end, true);
        // The width is shared equally by both sides of the axis, so a tray along y = 1000 with the
        // default 200 has its sides at 900 and 1100.
        tray->SetWidth(width);
        tray->SetThickness(100);
        return add(tray);
    }

    static cad::ObjectIdArray Pipes()
    {
        cad::ObjectIdArray ids;
        // Selects by class, whatever the layer or the command that drew the pipe.
        CSelectUtil::Select(OstrelCablePath::desc(), ids);
        return ids;
    }
    static cad::Point2dArray VertsOf(const cad::ObjectId& id)
    {
        cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forRead);
        // A pipe that cannot be opened gives no vertices, so SameVerts reports a mismatch.
        return pipe ? pipe->GetVerts() : cad::Point2dArray();
    }
    static std::wstring Ini(const wchar_t* key)
    {
        std::wstring value;
        // Opens the settings file anew on each call, so the value is what the command has written
        // by then.
        CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(L"PlaneLeadCmd", key, value);
        return value;
    }
    static std::vector<std::wstring> MessageBoxes()
    {
        std::vector<std::wstring> shown;
        // A box leaves one line when shown and another, starting "message box answered", when the
        // script replies. Skipping the second counts each box once; what is kept is the text after
        // the first ": ".
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            if (line.starts_with(L"message box") && !line.starts_with(L"message box answered"))
                shown.push_back(line.substr(line.find(L": ") + 2));
        return shown;
    }

    cad::ObjectId symbol_;

private:
    // Held by pointer so that it can begin in the middle of SetUp and end at a chosen point of
    // TearDown.
    std::unique_ptr<cad::ResourceScope> resources_;
    std::filesystem::path copy_;
    std::wstring previousDb_;
};

inline ::testing::AssertionResult SameVerts(const cad::Point2dArray& actual, const cad::Point2dArray& expected)
{
    // The sizes are compared first, and the loop stops as soon as same is false, so neither array
    // is read past its end. Points may differ by less than 1e-6 in x and y, which leaves room for
    // rounding in computed intersections.
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = std::abs(actual[i].x - expected[i].x) < 1e-6 && std::abs(actual[i].y - expected[i].y) < 1e-6;
    if (same)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    // Prints the vertices actually found, as gtest alone would show only that the comparison
    // failed.
    for (const cad::Point2d& pt : actual)
        failure << "(" << pt.x << ", " << pt.y << ") ";
    return failure;
}
