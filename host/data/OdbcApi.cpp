/*
 * Holds the shared ODBC environment and turns failed ODBC calls into ComError. Callers pass a
 * return code to check(), which has error() read the diagnostics of the handle involved.
 */
#include "host/data/OdbcApi.h"

#include "host/platform/CodePage.h"

#include <algorithm>
#include <iterator>

namespace cad::odbc {

SQLHENV environment()
{
    // Never freed: connections held by statics may close after any static
    // of ours would have been destroyed.
    static const SQLHENV env = [] {
        SQLHENV handle = SQL_NULL_HENV;
        // The version must be set before a connection is allocated on the environment. If the
        // allocation fails, the null handle is kept for the life of the process.
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle)))
            SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return handle;
    }();
    return env;
}

// The length counts 16-bit units, not bytes.
std::wstring fromWide(const SQLWCHAR* text, size_t length)
{
    return fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

// Must run before another ODBC call on the same handle, which would replace its diagnostics. Only
// the first record is read.
ComError error(SQLSMALLINT handleType, SQLHANDLE handle, int32_t code)
{
    SQLWCHAR state[6] = {};
    SQLWCHAR message[2048] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    const SQLRETURN rc =
        SQLGetDiagRecW(handleType, handle, 1, state, &native, message, SQLSMALLINT(std::size(message)), &length);
    if (!SQL_SUCCEEDED(rc))
        return ComError(code, L"The data source reported a failure without a description.");
    const std::wstring sqlState = fromWide(state, 5);
    // Class 23 is a constraint violation, such as "23000". Only the general command code is
    // refined; a caller's other codes are kept.
    if (code == comcode::errorsInCommand && sqlState.starts_with(L"23"))
        code = comcode::integrityViolation;
    // The driver reports the full length even when the text was cut: 3000 reported gives 2047
    // characters here.
    const size_t chars = std::min<size_t>(static_cast<size_t>(length), std::size(message) - 1);
    return ComError(code, fromWide(message, chars));
}

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, int32_t code)
{
    if (!SQL_SUCCEEDED(rc))
        throw error(handleType, handle, code);
}

} // namespace cad::odbc
