/*
 * Steps through the rows of a prepared statement and hands out values by column name. Attach must
 * come first: it records the columns, and operator[] then picks the SQLite getter by the column's
 * declared type, not by the type of the stored value.
 */
#include "appcommon/projectdb/CSqliteDataReader.h"

#include "appcommon/projectdb/CProjectDatabaseFault.h"
#include "appcommon/projectdb/CodePageConversion.h"
#include "host/platform/TextCase.h"

#include <sqlite3.h>

#include <algorithm>

bool CSqliteDataReader::Read()
{
    if (!m_pStmt)
        return false;
    // The caller gets false for the end of the rows and for an error alike, so the result is
    // passed to ReportIfFault before it is reduced to a bool.
    const int result = sqlite3_step(m_pStmt);
    CProjectDatabaseFault::ReportIfFault(sqlite3_db_handle(m_pStmt), result);
    return result == SQLITE_ROW;
}

CSqliteValue CSqliteDataReader::operator[](const std::wstring& columnName) const
{
    CSqliteValue value;
    // Names are compared in upper case on both sides, and the first match wins when a joined row
    // has two columns of one name. An unknown name gives a default value, as do blob and other
    // columns.
    const auto found = std::find(m_columnNames.begin(), m_columnNames.end(), cad::toUpper(columnName));
    if (found == m_columnNames.end())
        return value;
    const std::size_t index = static_cast<std::size_t>(found - m_columnNames.begin());
    const int column = m_columnNumbers[index];
    switch (m_columnTypes[index]) {
    case IntegerColumn:
        value.SetInteger(sqlite3_column_int(m_pStmt, column));
        break;
    case RealColumn:
        value.SetDouble(sqlite3_column_double(m_pStmt, column));
        break;
    case TextColumn:
        value.SetString(Utf8ToCString(reinterpret_cast<const char*>(sqlite3_column_text(m_pStmt, column))));
        break;
    default:
        break;
    }
    return value;
}

void CSqliteDataReader::Attach(sqlite3_stmt* pStmt)
{
    // The three lists are rebuilt together and share one index. With a null statement they stay
    // empty, so a lookup returns before it touches the statement.
    m_pStmt = pStmt;
    m_columnNames.clear();
    m_columnNumbers.clear();
    m_columnTypes.clear();
    const int count = pStmt ? sqlite3_column_count(pStmt) : 0;
    for (int column = 0; column < count; ++column) {
        m_columnNames.push_back(cad::toUpper(AnsiToWide(Utf8ToAnsi(sqlite3_column_name(pStmt, column)))));
        m_columnNumbers.push_back(column);
        m_columnTypes.push_back(TypeOfDeclaration(Utf8ToCString(sqlite3_column_decltype(pStmt, column))));
    }
}

// The words are searched with case and anywhere in the declaration, so
// BIGINTEGER reads as an integer while int and VARCHAR(50) read as null.
CSqliteDataReader::ColumnType CSqliteDataReader::TypeOfDeclaration(const std::wstring& declaredType)
{
    const auto contains = [&](const wchar_t* word) { return declaredType.find(word) != std::wstring::npos; };
    // The first hit decides, so a declaration such as "TEXT INTEGER" reads as an integer.
    if (contains(L"INTEGER"))
        return IntegerColumn;
    if (contains(L"REAL"))
        return RealColumn;
    if (contains(L"TEXT"))
        return TextColumn;
    if (contains(L"BLOB"))
        return BlobColumn;
    return OtherColumn;
}
