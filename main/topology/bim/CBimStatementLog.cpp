/*
 * Keeps one static count shared by all connections and tables, running until the next Reset.
 */
#include "main/topology/bim/CBimStatementLog.h"

int CBimStatementLog::s_nFailed = 0;

CBimStatementLog::~CBimStatementLog() = default;

void CBimStatementLog::Reset() { s_nFailed = 0; }

void CBimStatementLog::Failed() { ++s_nFailed; }

int CBimStatementLog::FailedCount() { return s_nFailed; }

bool CBimStatementLog::Changed(std::int32_t nRows)
{
    // Zero and negative counts both go down as failures.
    if (nRows > 0)
        return true;
    Failed();
    return false;
}
