#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

// One row of the result list: a text per column, the entities the row
// stands for (none for a row that only has a place) and that place (world
// coordinates).
class VRELCOMMONLIB_API ResultRow {
public:
    std::vector<std::wstring> m_cellTexts;
    cad::ObjectIdArray m_ids;
    cad::Point3d m_ptLocation;
};
