#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"

#include <string>

// Groups of entities in the working database.
class VRELCOMMONLIB_API CGroupUtil {
public:
    CGroupUtil() = default;
    virtual ~CGroupUtil();

    // A new group of the entities, in array order, stored in the group
    // dictionary under the name ("*" gives a new anonymous name). An empty
    // array still makes an (empty) group.
    static void Add(const cad::ObjectIdArray& ids, const std::wstring& strGroupName);
};
