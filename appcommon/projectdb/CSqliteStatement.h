#pragma once

#include "appcommon/projectdb/CSqliteDataReader.h"

#include <string>

class CSqliteDatabase;
struct sqlite3_stmt;

// One compiled statement on a CSqliteDatabase that outlives it. Parameters
// are bound by position: the n-th Add call fills the n-th distinct
// placeholder of the text, whatever name it is given. The statement text
// passes through the ANSI code page, so a value formatted into it keeps only
// the characters of that code page; bound texts keep every character.
class CSqliteStatement {
public:
    CSqliteStatement(const std::wstring& sql, CSqliteDatabase* pDatabase);
    ~CSqliteStatement();
    CSqliteStatement(const CSqliteStatement&) = delete;
    CSqliteStatement& operator=(const CSqliteStatement&) = delete;

    // Replaces the statement; the parameter count goes on where it was, so
    // a new text takes no parameters ("Select last_insert_rowid()").
    void SetCommandText(const std::wstring& sql);

    // Each binds the next parameter and counts on, also when binding fails
    // (a number beyond the text's parameters, a text that did not compile);
    // the result is SQLite's code.
    int AddTextParameter(const std::wstring& name, const std::wstring& value);
    int AddNullableIntParameter(const std::wstring& name, int value, bool nullIfZero);
    int AddIntParameter(const std::wstring& name, int value);
    int AddDoubleParameter(const std::wstring& name, double value);
    int AddBoolParameter(const std::wstring& name, bool value);

    // The rows the connection's last INSERT, UPDATE or DELETE changed when
    // the statement ran to its end; -1 otherwise, and the database counts
    // the failure.
    int ExecuteNonQuery();
    // Runs an insert and gives the new row's id ("Select last_insert_rowid()"
    // on this statement object); 0 when no row was inserted.
    int ExecuteInsert();
    // Column 0 of the first row; 0 or empty without a row.
    int ExecuteScalar();
    std::wstring ExecuteScalarString();
    // The statement's own reader; call once.
    CSqliteDataReader& ExecuteReader();

private:
    // The parameter number the next Add call binds, counted on.
    int TakeParameterNumber() { return m_nNextParameter++; }
    bool StepToRow();
    // Steps the compiled statement; a fault of the file is reported.
    int Step();

    CSqliteDatabase* m_pDatabase;
    CSqliteDataReader m_reader;
    sqlite3_stmt* m_pStmt = nullptr;
    int m_nNextParameter = 1;
};
