/*
 * Files an id list as a count followed by that many references, with the caller's member function
 * pointer choosing the reference kind, which must match between writing and reading.
 */
#include "host/database/IdListFiling.h"

#include <algorithm>
#include <cstdint>

namespace cad {

Status writeIdList(DwgFiler* filer, const ObjectIdArray& ids, IdWriter writeId)
{
    filer->writeInt32(static_cast<std::int32_t>(ids.size()));
    for (const ObjectId& id : ids)
        (filer->*writeId)(id);
    return filer->filerStatus();
}

Status readIdList(DwgFiler* filer, ObjectIdArray& ids, IdReader readId)
{
    std::int32_t n = 0;
    // A negative count arrives with an ok filer status, so the error has to be supplied here.
    if (filer->readInt32(&n) != Status::ok || n < 0)
        return filer->filerStatus() == Status::ok ? Status::invalidInput : filer->filerStatus();
    ObjectIdArray read;
    // A damaged count must not reserve more than the filer can still hold.
    read.reserve(std::min<std::size_t>(static_cast<std::size_t>(n), filer->itemsLeft()));
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Status::ok; ++i) {
        ObjectId id;
        (filer->*readId)(&id);
        // A null still uses up one counted entry: a count of 3 may yield 2 ids.
        if (!id.isNull())
            read.push_back(id);
    }
    if (filer->filerStatus() == Status::ok)
        ids = std::move(read);
    return filer->filerStatus();
}

} // namespace cad
