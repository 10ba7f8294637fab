#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

// An entity and the point that stands for its position (a block
// reference's insertion point, a circle's centre), the unit of the orderings
// of CBlockUtil::Sort.
class VRELCOMMONLIB_API CEntityAndPoint {
public:
    CEntityAndPoint() = default;
    CEntityAndPoint(const cad::ObjectId& id, const cad::Point3d& pt) : m_id(id), m_pt(pt) {}

    cad::ObjectId m_id;
    cad::Point3d m_pt;
};
