#pragma once

#include "appcommon/projectdb/CSqliteValue.h"

#include <string>
#include <vector>

struct sqlite3_stmt;

// The rows of a query, owned by its CSqliteStatement and valid while the
// statement lives. Columns are looked up by name ignoring case; each
// column's values take the kind of its declared type.
class CSqliteDataReader {
public:
    CSqliteDataReader() = default;
    CSqliteDataReader(const CSqliteDataReader&) = delete;
    CSqliteDataReader& operator=(const CSqliteDataReader&) = delete;

    // Steps to the next row; false at the end, on an error and when the
    // statement did not compile.
    bool Read();
    // Does nothing: the statement finalizes.
    void Close() {}
    // The named column of the current row; a null value when no result
    // column has that name (a qualified name such as "ir.Spec" never has).
    CSqliteValue operator[](const std::wstring& columnName) const;

private:
    friend class CSqliteStatement;

    enum ColumnType { IntegerColumn = 1, RealColumn, TextColumn, BlobColumn, OtherColumn };

    // Takes the statement's rows and learns its result columns.
    void Attach(sqlite3_stmt* pStmt);
    static ColumnType TypeOfDeclaration(const std::wstring& declaredType);

    sqlite3_stmt* m_pStmt = nullptr;
    std::vector<std::wstring> m_columnNames;
    std::vector<int> m_columnNumbers;
    std::vector<ColumnType> m_columnTypes;
};
