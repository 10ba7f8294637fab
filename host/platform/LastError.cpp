/*
 * Keeps one error code per thread, so setting it needs no lock.
 */
#include "host/platform/LastError.h"

namespace cad
{

namespace
{

thread_local std::uint32_t t_lastError = 0;

} // namespace

void setLastError(std::uint32_t code)
{
    t_lastError = code;
}

std::uint32_t lastError()
{
    return t_lastError;
}

} // namespace cad
