#pragma once

#include "host/platform/Path.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh folder per test with SQLite files made and read straight through
// SQLite, so the layer under test checks against an independent view.
class ProjectDbFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path() /
                   ("projectdb-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    // A database file in the folder holding what the statements make.
    std::wstring MakeDatabase(const std::string& sql, const std::string& fileName = "WeakCurrent.db")
    {
        const std::filesystem::path path = m_folder / fileName;
        sqlite3* pDb = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &pDb), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(pDb, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(pDb);
        return cad::fromFsPath(path);
    }

    // Column 0 of each row of a query on the file, joined by "|".
    std::string Query(const std::wstring& path, const std::string& sql)
    {
        sqlite3* pDb = nullptr;
        sqlite3_open(cad::fsPath(path).c_str(), &pDb);
        sqlite3_stmt* pStmt = nullptr;
        std::string rows;
        if (sqlite3_prepare_v2(pDb, sql.c_str(), -1, &pStmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(pStmt) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(pStmt, 0));
                rows += std::string(rows.empty() ? "" : "|") + (text ? text : "NULL");
            }
        }
        sqlite3_finalize(pStmt);
        sqlite3_close(pDb);
        return rows;
    }

    std::filesystem::path m_folder;
};
