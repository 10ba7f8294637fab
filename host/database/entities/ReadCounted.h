#pragma once

// Reading a counted list from binary filing. Internal to the host.

#include "host/base/Status.h"
#include "host/filer/DwgFiler.h"

#include <cstdint>
#include <limits>

namespace cad {

// Reads a count: invalidInput when it is negative, above maxCount or above
// the items left to read, or when the read fails while the filer stays
// well; otherwise the filer's status.
inline Status readCount(DwgFiler* filer, std::int32_t& count,
                        std::int32_t maxCount = std::numeric_limits<std::int32_t>::max())
{
    if (filer->readInt32(&count) != Status::ok || count < 0 || count > maxCount ||
        static_cast<std::size_t>(count) > filer->itemsLeft())
        return filer->filerStatus() == Status::ok ? Status::invalidInput : filer->filerStatus();
    return Status::ok;
}

// Reads a count, then calls readOne that many times while the filer stays
// well: a damaged count cannot make it read on past the end. A refused
// count gives readCount's status; otherwise the filer's status.
template <class ReadOne>
Status readCounted(DwgFiler* filer, ReadOne&& readOne, std::int32_t maxCount = std::numeric_limits<std::int32_t>::max())
{
    std::int32_t count = 0;
    if (const Status s = readCount(filer, count, maxCount); s != Status::ok)
        return s;
    for (std::int32_t i = 0; i < count && filer->filerStatus() == Status::ok; ++i)
        readOne();
    return filer->filerStatus();
}

} // namespace cad
