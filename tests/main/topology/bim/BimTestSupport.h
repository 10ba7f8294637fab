#pragma once

#include "main/shell/MainGlobals.h"
#include "main/topology/bim/CBimStatementLog.h"

#include "common/base/CDbCommand.h"
#include "common/base/CDbConnection.h"

#include "common/base/BaseTestSupport.h"

#include "host/platform/CodePage.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

// The SQLite form of the shipped table script, staged into the staged
// application folder (WCS_APP_DIR; each test's own application folder lies
// elsewhere).
inline std::filesystem::path BimTablesScript()
{
    const char* app = std::getenv("WCS_APP_DIR");
    return std::filesystem::path(app ? app : "app") / "resources" / "OstrelWeakCurrent_x64" / "BimTables-SQLite.sql";
}

// The statements of the script.
inline std::vector<std::wstring> BimTableStatements()
{
    std::ifstream in(BimTablesScript(), std::ios::binary);
    const std::wstring script =
        cad::fromUtf8(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    std::vector<std::wstring> statements;
    std::wstring current;
    for (std::size_t begin = 0; begin < script.size();) {
        std::size_t end = script.find(L'\n', begin);
        if (end == std::wstring::npos)
            end = script.size();
        const std::wstring line = script.substr(begin, end - begin);
        begin = end + 1;
        if (line.rfind(L"--", 0) == 0)
            continue;
        current += line + L"\n";
        if (line.find(L';') != std::wstring::npos) {
            statements.push_back(current);
            current.clear();
        }
    }
    return statements;
}

// A SQLite file holding the BIM tables made from the shipped script, named
// by the BIM connection text as a deployment names its server, in a folder
// of the test's own.
class BimTestDatabase {
protected:
    void CreateBimDatabase()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("main-bim-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        CDbConnection::Release();
        const std::filesystem::path file = folder_ / "bim.db";
        std::ofstream(file).close();
        g_strBimConnectionString = L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + cad::fromUtf8(file.string());
        const auto statements = BimTableStatements();
        ASSERT_EQ(statements.size(), 18u);
        for (const std::wstring& statement : statements)
            ASSERT_GE(RunSql(statement), 0) << cad::toUtf8(statement);
        CBimStatementLog::Reset();
    }
    void RemoveBimDatabase()
    {
        CDbConnection::Release();
        g_strBimConnectionString.clear();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    static std::int32_t RunSql(const std::wstring& sql)
    {
        CDbConnection connection(g_strBimConnectionString);
        connection.Open();
        CDbCommand command(sql, &connection);
        return command.ExecuteNonQuery();
    }
    // The rows of a query, each as its columns' texts joined with "|".
    static std::vector<std::wstring> QueryRows(const std::wstring& sql, const std::vector<std::wstring>& columns)
    {
        CDbConnection connection(g_strBimConnectionString);
        connection.Open();
        CDbCommand command(sql, &connection);
        CDbDataReader* reader = command.ExecuteReader();
        std::vector<std::wstring> rows;
        while (reader->Read()) {
            std::wstring row;
            for (const std::wstring& column : columns)
                row += (row.empty() ? L"" : L"|") + (*reader)[column].ToString();
            rows.push_back(row);
        }
        return rows;
    }
    static int CountRows(const std::wstring& table)
    {
        CDbConnection connection(g_strBimConnectionString);
        connection.Open();
        CDbCommand command(L"SELECT COUNT(1) FROM " + table, &connection);
        return command.ExecuteScalar().ToInteger();
    }

    std::filesystem::path folder_;
};

// The database alone; message boxes are answered by the scripted driver and
// kept in its transcript.
class BimDatabaseTest : public ::testing::Test, protected BimTestDatabase {
protected:
    void SetUp() override
    {
        cad::UiDriver::install(nullptr);
        CreateBimDatabase();
    }
    void TearDown() override { RemoveBimDatabase(); }

    static std::vector<std::wstring> MessageBoxes() { return ShownMessageBoxes(); }
};
