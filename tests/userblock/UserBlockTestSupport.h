#pragma once

#include "appcommon/projectdb/ProjectDbTestSupport.h"

#include "userblock/UserBlockGlobals.h"

#include "host/editor/CommandLine.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/UiDriver.h"

#include <cstdlib>
#include <memory>

// A test of the user block library on a database of its own (empty, or a
// fresh copy of the shipped one), with the module's resources current and a
// script answering its dialogs and message boxes.
class UserBlockTest : public ProjectDbFileTest {
protected:
    void SetUp() override
    {
        ProjectDbFileTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        cad::Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
        resources_ = std::make_unique<cad::ResourceScope>(L"OstrelUserBlockLibrary_x64");
        cad::UiDriver::install(nullptr);
        cad::UiDriver::current().clearTranscript();
        cad::CommandLine::instance().setStandardOutput(false);
        previousScript_ = cad::ScriptInput::setCurrent(&script_);
    }
    void TearDown() override
    {
        cad::ScriptInput::setCurrent(previousScript_);
        resources_.reset();
        g_strUserBlockDbPath.clear();
        ProjectDbFileTest::TearDown();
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

    // The answers the next dialogs and message boxes read (docs/scripts.md).
    void answers(const std::wstring& text) { script_.loadText(text); }
    static bool Logged(const std::wstring& part)
    {
        for (const auto& line : cad::UiDriver::current().transcript())
            if (line.find(part) != std::wstring::npos)
                return true;
        return false;
    }
    static int Failures() { return cad::UiDriver::current().failures(); }

private:
    cad::ScriptInput script_;
    cad::ScriptInput* previousScript_ = nullptr;
    std::unique_ptr<cad::ResourceScope> resources_;
};
