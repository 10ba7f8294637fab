#include "appcommon/projectdb/CSqliteDatabase.h"

#include "appcommon/projectdb/CProjectDatabaseFault.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CodePageConversion.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

CSqliteDatabase::CSqliteDatabase(const std::wstring& path) : m_strPath(CStringToAnsi(path)) {}

// A connection whose open failed still holds resources; close_v2 also frees
// one whose statements outlive this object.
CSqliteDatabase::~CSqliteDatabase()
{
    sqlite3_close_v2(m_pDb);
}

// The file found under the path (also under another case of its names) is
// the one opened, so a case slip never creates an empty database beside it.
// No path (a module that never set one) is no fault; a missing file is.
bool CSqliteDatabase::Open()
{
    if (m_pDb)
        return m_bOpen;
    if (m_strPath.empty())
        return false;
    const std::wstring path = cad::resolvePath(AnsiToWide(m_strPath));
    std::error_code error;
    if (!std::filesystem::is_regular_file(cad::fsPath(path), error)) {
        CProjectDatabaseFault::ReportMissing(path);
        return false;
    }
    const int opened = sqlite3_open16(cad::toUtf16(path).c_str(), &m_pDb);
    CProjectDatabaseFault::ReportIfFault(m_pDb, opened);
    m_bOpen = opened == SQLITE_OK;
    return m_bOpen;
}

void CSqliteDatabase::Close()
{
    if (!m_bOpen || !m_pDb)
        return;
    if (sqlite3_close(m_pDb) != SQLITE_OK)
        return;
    m_pDb = nullptr;
    m_bOpen = false;
}

bool CSqliteDatabase::BeginTrans()
{
    return Run("BEGIN TRANSACTION");
}

bool CSqliteDatabase::CommitTrans()
{
    return Run("commit TRANSACTION");
}

bool CSqliteDatabase::RollbackTrans()
{
    return Run("rollback TRANSACTION");
}

bool CSqliteDatabase::Run(const char* sql)
{
    if (!m_bOpen)
        return false;
    char* message = nullptr;
    const int result = sqlite3_exec(m_pDb, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    CProjectDatabaseFault::ReportIfFault(m_pDb, result);
    return result == SQLITE_OK;
}

bool CSqliteDatabase::TableExist(std::string_view tableName)
{
    if (!m_bOpen)
        return false;
    CSqliteStatement statement(L"SELECT count(*) FROM sqlite_master WHERE type='table' AND name=@Name", this);
    statement.AddTextParameter(L"@Name", AnsiToWide(tableName));
    return statement.ExecuteScalar() >= 1;
}

namespace {

// An identifier between double quotes, its own double quotes doubled.
std::wstring QuotedSqlIdentifier(const std::wstring& name)
{
    std::wstring quoted = L"\"";
    for (wchar_t c : name) {
        quoted += c;
        if (c == L'"')
            quoted += L'"';
    }
    return quoted + L"\"";
}

} // namespace

bool CSqliteDatabase::FieldExist(std::string_view tableName, std::string_view fieldName)
{
    if (!TableExist(tableName))
        return false;
    const std::string sql =
        AnsiToUtf8(CStringToAnsi(L"SELECT * FROM " + QuotedSqlIdentifier(AnsiToWide(tableName))));
    sqlite3_stmt* pRaw = nullptr;
    sqlite3_prepare_v2(m_pDb, sql.data(), static_cast<int>(sql.size()), &pRaw, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(pRaw, sqlite3_finalize);
    const int count = pRaw ? sqlite3_column_count(pRaw) : 0;
    for (int column = 0; column < count; ++column) {
        if (Utf8ToAnsi(sqlite3_column_name(pRaw, column)) == fieldName)
            return true;
    }
    return false;
}
