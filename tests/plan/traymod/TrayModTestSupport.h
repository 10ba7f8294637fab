/*
 * Common ground for the tray tests: a chain of fixtures that adds to a plain test drawing first
 * the tray classes, then the dialog resources, then a copy of the project database. Each layer
 * sets up its base before itself, and those with a tear-down remove their own part before the
 * base's, so a layer can rely on the ones below it throughout. Helpers add runs, open entities for
 * reading and compare points with a message that shows both.
 */
#pragma once

#include "plan/PlanDatabaseCopy.h"

#include "appcommon/AppCommonGlobals.h"
#include "common/drawing/DrawingTestFixture.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelChannel.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelSRBridge.h"
#include "entities/tray/OstrelTee.h"

#include "host/base/RxClass.h"
#include "host/geometry/Tol.h"
#include "host/platform/Path.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <vector>

namespace traymod_test {

inline ::testing::AssertionResult Near(const cad::Point3d& actual, const cad::Point3d& expected, double tol = 1e-6)
{
    if (actual.isEqualTo(expected, cad::Tol(tol, tol)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

} // namespace traymod_test

// A drawing as the current document with every tray class registered.
class TrayModTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // Base classes are registered before those derived from them, Link ahead of Elbow, Tee and
        // Cross, and the hierarchy is built after the last registration so that it takes in the
        // whole set.
        OstrelComponent::rxInit();
        OstrelBridge::rxInit();
        OstrelLink::rxInit();
        OstrelElbow::rxInit();
        OstrelTee::rxInit();
        OstrelCross::rxInit();
        OstrelSRBridge::rxInit();
        OstrelChannel::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    cad::ObjectId addRun(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dWidth = 300,
                         double dThickness = 100)
    {
        // The run is passed to the drawing and not deleted here; callers go on with the id alone.
        // The order of the points matters, since tests and commands tell a run's start from its
        // end.
        auto* pRun = new OstrelBridge();
        pRun->SetStartPoint(ptStart, true);
        pRun->SetEndPoint(ptEnd, true);
        pRun->SetWidth(dWidth);
        pRun->SetThickness(dThickness);
        return add(pRun);
    }
};

// Reads an entity of the drawing for the test's checks.
template <class T> class Reading : public cad::ObjectGuard<T> {
public:
    // Opening can fail, for instance when the entity is of another class, so openStatus has to be
    // checked where the class is in doubt. The entity stays open until the guard is closed or
    // destroyed.
    explicit Reading(cad::ObjectId id) : cad::ObjectGuard<T>(id, cad::OpenMode::forRead) {}
};

// Tray commands with their dialogs: the module's tray resources loaded for
// the test's length.
class TrayModDialogTest : public TrayModTest {
protected:
    void SetUp() override
    {
        TrayModTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            L"OstrelWeakCurrentPlane_x64", std::filesystem::path(source ? source : ".") / "resources" /
                                               "OstrelWeakCurrentPlane_x64" /
                                               "OstrelWeakCurrentPlane_x64.traymod.rc.json"));
    }
    void TearDown() override
    {
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        TrayModTest::TearDown();
    }
    static bool Logged(const std::wstring& part)
    {
        // A match anywhere in a line counts, so a caller can pass just the telling part of a
        // message.
        for (const auto& line : cad::UiDriver::current().transcript())
            if (line.find(part) != std::wstring::npos)
                return true;
        return false;
    }
};

// Tray commands with their dialogs on a copy of the project database.
class TrayModCatalogTest : public TrayModDialogTest {
protected:
    explicit TrayModCatalogTest(const char* szCopyName) : m_copyName(szCopyName) {}

    void SetUp() override
    {
        TrayModDialogTest::SetUp();
        ASSERT_TRUE(m_database.Install(m_copyName));
    }
    void TearDown() override
    {
        m_database.Remove();
        TrayModDialogTest::TearDown();
    }

private:
    // Kept as a bare pointer, so the text must still exist when SetUp runs; a string literal does.
    const char* m_copyName;
    PlanDatabaseCopy m_database;
};
