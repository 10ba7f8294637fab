#pragma once

// Reading a counted list from binary filing. Internal to the host.

#include "host/database/Status.h"
#include "host/filer/DwgFiler.h"

#include <cstdint>

namespace cad {

// Reads a count, then calls readOne that many times while the filer stays
// well: a damaged count cannot make it read on past the end. A negative
// count is invalidInput; otherwise the filer's status.
template <class ReadOne> Status readCounted(DwgFiler* filer, ReadOne&& readOne)
{
    std::int32_t count = 0;
    if (filer->readInt32(&count) != Status::ok || count < 0)
        return filer->filerStatus() == Status::ok ? Status::invalidInput : filer->filerStatus();
    for (std::int32_t i = 0; i < count && filer->filerStatus() == Status::ok; ++i)
        readOne();
    return filer->filerStatus();
}

} // namespace cad
