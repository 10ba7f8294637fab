/*
 * Compiles one SQL text, binds values to it and runs it through SQLite's C interface.
 * SetCommandText makes the compiled statement, the Add calls fill it by a running number, and the
 * Execute calls then step it or hand it to the reader. Without a connection, or when the text does
 * not compile, the statement pointer stays null, and the calls that bind or step test for that
 * first.
 */
#include "appcommon/projectdb/CSqliteStatement.h"

#include "appcommon/projectdb/CProjectDatabaseFault.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CodePageConversion.h"
#include "host/platform/CodePage.h"

#include <sqlite3.h>

CSqliteStatement::CSqliteStatement(const std::wstring& sql, CSqliteDatabase* pDatabase) : m_pDatabase(pDatabase)
{
    SetCommandText(sql);
}

CSqliteStatement::~CSqliteStatement()
{
    sqlite3_finalize(m_pStmt);
}

void CSqliteStatement::SetCommandText(const std::wstring& sql)
{
    // Finalizing null does nothing, so the first call from the constructor needs no test. The
    // reader is detached as well, since it would otherwise still point at the freed statement.
    sqlite3_finalize(m_pStmt);
    m_pStmt = nullptr;
    m_reader.Attach(nullptr);
    sqlite3* pDb = m_pDatabase ? m_pDatabase->GetHandle() : nullptr;
    if (!pDb)
        return;
    const std::string utf8 = AnsiToUtf8(CStringToAnsi(sql));
    CProjectDatabaseFault::ReportIfFault(
        pDb, sqlite3_prepare_v2(pDb, utf8.data(), static_cast<int>(utf8.size()), &m_pStmt, nullptr));
}

// Texts are bound up to their first terminator, as a copy, so a temporary
// passed here cannot dangle before the statement runs.
int CSqliteStatement::AddTextParameter(const std::wstring& /*name*/, const std::wstring& value)
{
    const int number = TakeParameterNumber();
    if (!m_pStmt)
        return SQLITE_MISUSE;
    // c_str() ends the text at its first terminator. The length passed on is in bytes: "abc" is 3
    // units of 2 bytes, so 6.
    const std::u16string utf16 = cad::toUtf16(value.c_str());
    return sqlite3_bind_text16(m_pStmt, number, utf16.c_str(), static_cast<int>(utf16.size() * sizeof(char16_t)),
                               SQLITE_TRANSIENT);
}

int CSqliteStatement::AddNullableIntParameter(const std::wstring& /*name*/, int value, bool nullIfZero)
{
    const int number = TakeParameterNumber();
    if (!m_pStmt)
        return SQLITE_MISUSE;
    // With nullIfZero a 0 is stored as NULL; without it, 0 is stored as a number.
    if (nullIfZero && value == 0)
        return sqlite3_bind_null(m_pStmt, number);
    return sqlite3_bind_int(m_pStmt, number, value);
}

int CSqliteStatement::AddIntParameter(const std::wstring& name, int value)
{
    return AddNullableIntParameter(name, value, false);
}

int CSqliteStatement::AddDoubleParameter(const std::wstring& /*name*/, double value)
{
    const int number = TakeParameterNumber();
    if (!m_pStmt)
        return SQLITE_MISUSE;
    return sqlite3_bind_double(m_pStmt, number, value);
}

int CSqliteStatement::AddBoolParameter(const std::wstring& name, bool value)
{
    return AddTextParameter(name, value ? L"Y" : L"N");
}

int CSqliteStatement::ExecuteNonQuery()
{
    // A statement that yields a row stops at SQLITE_ROW, so it counts as failed here too.
    if (!m_pStmt || Step() != SQLITE_DONE) {
        if (m_pDatabase)
            m_pDatabase->NoteFailedStatement();
        return -1;
    }
    return sqlite3_changes(sqlite3_db_handle(m_pStmt));
}

int CSqliteStatement::ExecuteInsert()
{
    // Without this test, last_insert_rowid() would give the id of an earlier insert on the
    // connection.
    if (ExecuteNonQuery() < 1)
        return 0;
    SetCommandText(L"Select last_insert_rowid()");
    return ExecuteScalar();
}

int CSqliteStatement::ExecuteScalar()
{
    return StepToRow() ? sqlite3_column_int(m_pStmt, 0) : 0;
}

std::wstring CSqliteStatement::ExecuteScalarString()
{
    return StepToRow() ? Utf8ToCString(reinterpret_cast<const char*>(sqlite3_column_text(m_pStmt, 0)))
                       : std::wstring();
}

CSqliteDataReader& CSqliteStatement::ExecuteReader()
{
    m_reader.Attach(m_pStmt);
    return m_reader;
}

bool CSqliteStatement::StepToRow()
{
    return m_pStmt && Step() == SQLITE_ROW;
}

int CSqliteStatement::Step()
{
    const int result = sqlite3_step(m_pStmt);
    CProjectDatabaseFault::ReportIfFault(sqlite3_db_handle(m_pStmt), result);
    return result;
}
