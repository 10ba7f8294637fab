#pragma once

#include <string>

struct sqlite3;

// Tells the designer, once per file for the life of the module, that the
// project database cannot serve: missing, not a database, damaged or cut
// short, or without a table or column that a statement names. Lists and
// pickers then come up empty with the reason on the command line instead of
// nothing said. What else a statement meets (a constraint, a busy file) is
// left to its caller, as before.
class CProjectDatabaseFault {
public:
    static void ReportMissing(const std::wstring& path);
    // After SQLite answered code on the connection; codes that are no fault
    // of the file are passed over.
    static void ReportIfFault(sqlite3* pDb, int code);

private:
    static void Report(const std::wstring& path, const std::wstring& reason, const std::wstring& logged);
};
