#pragma once

// The ODBC calls the data stand-ins share. Included by their sources only:
// the ODBC headers define many names of their own.

#include "host/platform/ComError.h"

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace cad::odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use 16-bit wide characters");

// The process's ODBC environment (ODBC 3), made on first use.
SQLHENV environment();

// The failure of the last call on a handle, with the driver's text.
ComError error(SQLSMALLINT handleType, SQLHANDLE handle, int32_t code);
// Throws that failure unless the call succeeded.
void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, int32_t code);

inline SQLWCHAR* wide(std::u16string& text)
{
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

std::wstring fromWide(const SQLWCHAR* text, size_t length);

} // namespace cad::odbc
