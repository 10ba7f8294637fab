/*
 * Sets up what the link dialogs need in a test and reads back what they showed. ScratchFolder
 * gives an empty folder, UseDatabase builds the project database in it and publishes its path in
 * g_strDatabasePath, and UnloadResources clears that path again. The functions are static and keep
 * no state of their own; what they change belongs to the whole process, so a test that loads
 * should also unload.
 */
#pragma once

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/CUserNodeUtil.h"
#include "common/drawing/CBlockUtil.h"

#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/Line.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The main module's dialogs of device links as a test meets them: their
// resources loaded, a project database of the test's own made from the
// schema and its rows, user-node blocks, and the message boxes shown.
class LinkDialogSupport {
public:
    // Without WCS_SOURCE_DIR the path is relative to the working directory, so the tests then have
    // to run from the source root.
    static std::filesystem::path SourcePath(const char* relative)
    {
        const char* source = std::getenv("WCS_SOURCE_DIR");
        return std::filesystem::path(source ? source : ".") / relative;
    }

    static void LoadResources()
    {
        const std::filesystem::path folder = SourcePath("resources/OstrelWeakCurrent_x64");
        // Unloading first lets a repeated call start from the two files alone.
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64",
            {folder / "OstrelWeakCurrent_x64.rc.json", folder / "OstrelWeakCurrent_x64.links.rc.json"}));
    }

    static void UnloadResources()
    {
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        g_strDatabasePath.clear();
    }

    // A scratch folder named after the running test.
    static std::filesystem::path ScratchFolder()
    {
        // There is test info just while a test runs, so this may be called from SetUp or a test
        // body but not from suite-wide setup.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterised tests contain slashes, as in Extents/CTopologyMapGridTest, which
        // would otherwise make nested folders.
        for (char& c : name)
            if (c == '/')
                c = '_';
        const auto folder = std::filesystem::temp_directory_path() / ("links-" + std::to_string(::getpid()) + "-" + name);
        // A second call in the same test deletes what the first one's folder held.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    // The schema and the rows as the module's project database.
    static void UseDatabase(const std::filesystem::path& folder, const std::string& rows)
    {
        std::ifstream schema(SourcePath("resources/Database/schema.sql"));
        std::stringstream text;
        text << schema.rdbuf();
        const std::filesystem::path path = folder / "WeakCurrent.db";
        sqlite3* pDb = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &pDb), SQLITE_OK);
        char* message = nullptr;
        // The rows follow the schema so that their tables exist. They must end with a semicolon,
        // because COMMIT is appended directly.
        const std::string sql = "BEGIN;" + text.str() + rows + "COMMIT;";
        // This is an EXPECT so that the message is freed and the database closed even after an
        // error.
        EXPECT_EQ(sqlite3_exec(pDb, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(pDb);
        g_strDatabasePath = cad::fromFsPath(path);
    }

    // A user-node block numbered so at the point.
    static cad::ObjectId AddUserNode(cad::Database* db, const wchar_t* number, const cad::Point3d& at)
    {
        // The block is defined once per database and reused; each inserted reference carries its
        // own number.
        cad::ObjectId block = CBlockUtil::GetBlkDefId(L"VrelUserNode", db);
        if (block.isNull())
            block = CBlockUtil::AddBlockDef(L"VrelUserNode",
                {new cad::Line({-50, 0, 0}, {50, 0, 0}),
                    new cad::AttributeDefinition({0, 60, 0}, L"0", L"NODE_NUMBER", L"节点号")},
                db);
        const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(block, at, 1.0, 0.0);
        CBlockUtil::SetBlockRefAttribute(id, L"NODE_NUMBER", number);
        CUserNodeUtil::SetUserNodeXDataById(id, 1);
        return id;
    }

    // The texts of the message boxes shown so far.
    static std::vector<std::wstring> MessagesShown()
    {
        std::vector<std::wstring> shown;
        const std::wstring prefix = L"message box";
        // A line such as "message box X: text" yields "text", cut after the first colon and space
        // behind the prefix. Lines that contain "answered" are skipped.
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            if (const auto at = line.find(prefix); at != std::wstring::npos && line.find(L"answered") == std::wstring::npos)
                if (const auto text = line.find(L": ", at); text != std::wstring::npos)
                    shown.push_back(line.substr(text + 2));
        return shown;
    }
};
