#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

// The ODBC drivers that stand in for the original's data providers, by
// registered name ("SQLite3") or by library path.
struct CAD_API OdbcDrivers {
    std::wstring sqlite;
    std::wstring sqlServer;

    // The drivers the driver manager has registered for the SQLite ODBC
    // library and the FreeTDS library, else those libraries by path.
    static OdbcDrivers detect();
};

struct OdbcConnectionTarget {
    std::wstring odbcText;     // what the driver manager connects with
    std::wstring databaseFile; // the file a file database must already be
};

// The ODBC connection text for a connection text of the original:
// - "Provider=SQLOLEDB...;Data Source=host[,port];Initial Catalog=db;
//   User ID=u;Password=p" (also SQLNCLI, MSOLEDBSQL) -> the FreeTDS driver;
// - "Provider=Microsoft.Jet.OLEDB...;Data Source=file" (also ACE), or a bare
//   database file path -> the SQLite driver on that (resolved) file;
// - "Provider=MSDASQL;..." -> the rest as ODBC text;
// - a text without a provider ("DSN=...", "Driver=...") -> unchanged.
// Throws cad::ComError for a provider that has no stand-in.
CAD_API OdbcConnectionTarget odbcConnectionTarget(const std::wstring& text, const OdbcDrivers& drivers);

} // namespace cad
