#pragma once

#include "ProjectDbTestSupport.h"

#include "appcommon/AppCommonGlobals.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// A test on a project database of its own, set as the module's database
// path for the test's length: an empty one made from the repository's
// schema (plus the test's own rows), or a fresh copy of the staged file.
class SchemaDatabaseTest : public ProjectDbFileTest {
protected:
    void TearDown() override
    {
        g_strDatabasePath.clear();
        ProjectDbFileTest::TearDown();
    }

    // The schema, then the statements, in one transaction (a file sync per
    // statement would make each test take a second); the path is made
    // current.
    std::wstring UseSchemaDatabase(const std::string& rows = "")
    {
        std::ifstream schema(SourcePath("resources/Database/schema.sql"));
        std::stringstream text;
        text << schema.rdbuf();
        EXPECT_FALSE(text.str().empty());
        g_strDatabasePath = MakeDatabase("BEGIN;" + text.str() + rows + "COMMIT;");
        return g_strDatabasePath;
    }

    // A copy of the staged Database/WeakCurrent.db, made current.
    std::wstring UseStagedDatabaseCopy()
    {
        const char* app = std::getenv("WCS_APP_DIR");
        EXPECT_NE(app, nullptr);
        const std::filesystem::path copy = m_folder / "WeakCurrent.db";
        std::filesystem::copy_file(std::filesystem::path(app ? app : "") / "Database" / "WeakCurrent.db", copy,
                                   std::filesystem::copy_options::overwrite_existing);
        g_strDatabasePath = cad::fromFsPath(copy);
        return g_strDatabasePath;
    }

    // Runs statements on the current database (a trigger that makes a
    // write fail, rows set up for one case).
    void Execute(const std::string& sql)
    {
        sqlite3* pDb = nullptr;
        sqlite3_open(cad::fsPath(g_strDatabasePath).c_str(), &pDb);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(pDb, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(pDb);
    }

    std::string QueryCurrent(const std::string& sql) { return Query(g_strDatabasePath, sql); }

    // A missing file in the test's folder, made current.
    void UseMissingDatabase() { g_strDatabasePath = cad::fromFsPath(m_folder / "Missing" / "WeakCurrent.db"); }

private:
    static std::filesystem::path SourcePath(const char* relative)
    {
        const char* source = std::getenv("WCS_SOURCE_DIR");
        return std::filesystem::path(source ? source : "") / relative;
    }
};
