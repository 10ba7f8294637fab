#pragma once

#include <string>
#include <string_view>

struct sqlite3;

// One connection to one project-database file, for the length of one
// operation: built on a path, opened, used by statements that it outlives,
// closed. Nothing here reports an error: a file that is missing or does not
// open leaves a connection on which every statement yields nothing.
class CSqliteDatabase {
public:
    // The path is kept in the ANSI code page, so a path with characters
    // outside it names no file.
    explicit CSqliteDatabase(const std::wstring& path);
    ~CSqliteDatabase();
    CSqliteDatabase(const CSqliteDatabase&) = delete;
    CSqliteDatabase& operator=(const CSqliteDatabase&) = delete;

    // False, creating nothing, when the file does not exist.
    bool Open();
    // SQLite keeps the connection open while a statement on it exists; it
    // then closes when this object goes.
    void Close();
    bool IsOpen() const { return m_bOpen; }
    sqlite3* GetHandle() const { return m_pDb; }

    // Run only when open; a transaction is deferred. Each tells whether
    // SQLite ran it.
    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();

    // Statements on this connection that failed to run to their end, so a
    // transaction can tell whether all of its work was done.
    void NoteFailedStatement() { ++m_nFailedStatements; }
    int GetFailedStatementCount() const { return m_nFailedStatements; }

    // Names in the ANSI code page. The table name is bound as a value and
    // quoted as an identifier, so no name can change the statement; column
    // names compare with case.
    bool TableExist(std::string_view tableName);
    bool FieldExist(std::string_view tableName, std::string_view fieldName);

private:
    bool Run(const char* sql);

    sqlite3* m_pDb = nullptr;
    std::string m_strPath;
    bool m_bOpen = false;
    int m_nFailedStatements = 0;
};
