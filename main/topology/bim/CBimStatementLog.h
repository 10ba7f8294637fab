#pragma once

#include <cstdint>

// Counts the statements of the BIM access classes that failed since the
// last reset, so that an export can tell a complete run from one whose
// statements the wrapper reported one by one. A failed existence check
// gives no count (the check's null), a failed insert no changed row.
class CBimStatementLog {
public:
    CBimStatementLog() = default;
    virtual ~CBimStatementLog();

    static void Reset();
    static void Failed();
    static int FailedCount();
    // Whether an insert changed a row; counts a failure when not.
    static bool Changed(std::int32_t nRows);

private:
    static int s_nFailed;
};
