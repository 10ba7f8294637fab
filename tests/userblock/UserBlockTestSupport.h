#pragma once

#include "appcommon/ScriptedModuleTest.h"
#include "appcommon/projectdb/ProjectDbTestSupport.h"

#include "userblock/UserBlockGlobals.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// A test of the user block library on a database of its own (empty, or a
// fresh copy of the shipped one), with the module's resources current and a
// script answering its dialogs and message boxes.
class UserBlockTest : public ScriptedModuleTest<ProjectDbFileTest> {
protected:
    UserBlockTest() : ScriptedModuleTest(L"OstrelUserBlockLibrary_x64") {}
    void TearDown() override
    {
        g_strUserBlockDbPath.clear();
        ScriptedModuleTest::TearDown();
    }

    // The two tables as shipped, then the rows, made current.
    void UseEmptyDatabase(const std::string& rows = "")
    {
        g_strUserBlockDbPath = MakeDatabase(
            "BEGIN;"
            "CREATE TABLE UserBlockCatalog (UserBlockCatalogID INTEGER PRIMARY KEY, Name TEXT, Number TEXT);"
            "CREATE TABLE UserBlock (UserBlockID INTEGER PRIMARY KEY, Name TEXT UNIQUE, UserBlockCatalogID INTEGER);" +
                rows + "COMMIT;",
            "UserBlockLibrary.db");
    }
    // A fresh copy of the shipped Database/UserBlockLibrary.db, made current.
    void UseShippedDatabaseCopy()
    {
        const char* app = std::getenv("WCS_APP_DIR");
        ASSERT_NE(app, nullptr);
        const std::filesystem::path copy = m_folder / "UserBlockLibrary.db";
        std::filesystem::copy_file(std::filesystem::path(app) / "Database" / "UserBlockLibrary.db", copy,
                                   std::filesystem::copy_options::overwrite_existing);
        g_strUserBlockDbPath = cad::fromFsPath(copy);
    }
    void UseMissingDatabase() { g_strUserBlockDbPath = cad::fromFsPath(m_folder / "Missing" / "UserBlockLibrary.db"); }

    void Execute(const std::string& sql) { MakeDatabase(sql, "UserBlockLibrary.db"); }
    std::string QueryCurrent(const std::string& sql) { return Query(g_strUserBlockDbPath, sql); }
};
