#pragma once

#include "host/CadApi.h"

#include <cstdint>

namespace cad
{

// The calling thread's last-error value: an operation that fails leaves its
// reason here for the caller to ask. Each thread has its own; it starts at
// 0 and changes only when set.
CAD_API void setLastError(std::uint32_t code);
CAD_API std::uint32_t lastError();

} // namespace cad
