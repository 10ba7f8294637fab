#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"

// The host's pick-first selection.
class VRELCOMMONLIB_API CSelectionSetUtil {
public:
    CSelectionSetUtil() = default;
    virtual ~CSelectionSetUtil();

    // The entities, in the order given, become the pick-first selection for
    // the next command; an empty list clears it.
    static void SetPickset(const cad::ObjectIdArray& ids);
};
