#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

// A group of block references lying too close together: the insertion
// point of the reference that opened the group, the members (that reference
// included) and the smallest plan distance from it to another member.
class VRELCOMMONLIB_API COverlapBlock {
public:
    COverlapBlock() = default;
    COverlapBlock(const cad::Point3d& ptPosition, const cad::ObjectIdArray& ids, double dMinDistance)
        : m_ptPosition(ptPosition), m_ids(ids), m_dMinDistance(dMinDistance)
    {
    }

    cad::Point3d m_ptPosition;
    cad::ObjectIdArray m_ids;
    double m_dMinDistance = 0.0;
};
