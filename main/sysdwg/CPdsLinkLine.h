#pragma once

#include "main/sysdwg/CPdsLinkInfo.h"

#include "host/geometry/Point2d.h"

// A link from the trunk to a frame below the central one, waiting to be
// drawn once all are known (their drops decide how they nest).
class CPdsLinkLine {
public:
    cad::Point2d m_trunkEnd;
    cad::Point2d m_attachPoint;
    CPdsLinkInfo m_link;
};
