#pragma once

// Lists of ids in binary filing, as the owners of records, entities and
// group members file them: a 32-bit count, then each id as one kind of
// reference. Internal to the host.

#include "host/base/ObjectId.h"
#include "host/base/Status.h"
#include "host/filer/DwgFiler.h"

namespace cad {

using IdWriter = Status (DwgFiler::*)(ObjectId);
using IdReader = Status (DwgFiler::*)(ObjectId*);

// Writes the count and the ids; the filer's status.
Status writeIdList(DwgFiler* filer, const ObjectIdArray& ids, IdWriter writeId);
// Reads a list writeIdList wrote, leaving out null ids. A negative count is
// invalidInput; a failed read gives the filer's status. ids is set only
// when the whole list was read.
Status readIdList(DwgFiler* filer, ObjectIdArray& ids, IdReader readId);

} // namespace cad
