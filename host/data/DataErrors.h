/*
 * Throws the data layer's failures as ComError, pairing a code from comcode with its text so that
 * the wording of a failure is kept in one place. Callers put these functions behind a guard; since
 * they are noreturn, the code after the guard can rely on the condition it checked, and a function
 * may end in such a call without returning a value.
 */
#pragma once

#include "host/platform/ComError.h"

namespace cad::dataerror {

// The failures the original's data-access objects report, with their texts.

[[noreturn]] inline void objectClosed()
{
    throw ComError(comcode::objectClosed, L"Operation is not allowed when the object is closed.");
}

[[noreturn]] inline void objectOpen()
{
    throw ComError(comcode::objectOpen, L"Operation is not allowed when the object is open.");
}

[[noreturn]] inline void noCurrentRecord()
{
    throw ComError(comcode::noCurrentRecord, L"Either BOF or EOF is True, or the current record has been deleted. "
                                             L"Requested operation requires a current record.");
}

[[noreturn]] inline void itemNotFound()
{
    throw ComError(comcode::itemNotFound,
                   L"Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

[[noreturn]] inline void invalidConnection()
{
    throw ComError(comcode::invalidConnection, L"The connection cannot be used to perform this operation. "
                                               L"It is either closed or invalid in this context.");
}

} // namespace cad::dataerror

namespace cad::dataerror {

// A failure of the spreadsheet application, with its text.
[[noreturn]] inline void workbook(const std::wstring& description)
{
    throw ComError(comcode::workbookError, description);
}

// Passes the code alone, with no text of its own; ExcelBorders::item uses it for an index outside
// the border items.
[[noreturn]] inline void badIndex()
{
    throw ComError(comcode::badIndex);
}

} // namespace cad::dataerror
