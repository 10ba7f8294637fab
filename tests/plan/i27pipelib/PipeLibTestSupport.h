/*
 * Puts a wiring test on its own copy of the project database by pointing the global
 * g_strDatabasePath at a temporary file for the length of the test. SetUp saves the old path and
 * TearDown puts it back, so the two must stay paired. Derived tests judge a scripted dialog run
 * through Logged and Failures, which read the shared UiDriver.
 */
#pragma once

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/WiringTestSupport.h"

#include "host/platform/Path.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// A drawing with the wiring classes, the wiring dialogs' resources and a copy of the staged
// project database (named for the suite) that the module's database
// classes open for the test's length.
class PipeLibTest : public WiringTest {
protected:
    explicit PipeLibTest(const char* szCopyName) : m_copyName(szCopyName) {}

    void SetUp() override
    {
        WiringTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const char* app = std::getenv("WCS_APP_DIR");
        // Has to come before the assignment below, because a path must not be built from a null
        // pointer. A missing source directory is tolerated and becomes the current directory.
        ASSERT_NE(app, nullptr);
        m_app = app;
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            L"OstrelWeakCurrentPlane_x64", std::filesystem::path(source ? source : ".") / "resources" /
                                               "OstrelWeakCurrentPlane_x64" /
                                               "OstrelWeakCurrentPlane_x64.i27pipelib.rc.json"));
        // The process id keeps test processes that run at the same time from sharing one file.
        m_copy = std::filesystem::temp_directory_path() /
                 (std::string(m_copyName) + "-" + std::to_string(::getpid()) + ".db");
        std::filesystem::copy_file(m_app / "Database" / "WeakCurrent.db", m_copy,
                                   std::filesystem::copy_options::overwrite_existing);
        m_previous = g_strDatabasePath;
        g_strDatabasePath = cad::fromFsPath(m_copy);
    }
    void TearDown() override
    {
        // The path is restored before the file is deleted, so the global does not name a removed
        // database.
        g_strDatabasePath = m_previous;
        std::filesystem::remove(m_copy);
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        WiringTest::TearDown();
    }
    static bool Logged(const std::wstring& part)
    {
        for (const auto& line : cad::UiDriver::current().transcript())
            if (line.find(part) != std::wstring::npos)
                return true;
        return false;
    }
    static int Failures() { return cad::UiDriver::current().failures(); }

    std::filesystem::path m_app;

private:
    const char* m_copyName;
    std::filesystem::path m_copy;
    std::wstring m_previous;
};
