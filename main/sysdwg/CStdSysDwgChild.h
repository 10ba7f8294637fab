#pragma once

#include "host/base/ObjectId.h"

#include <string>
#include <vector>

// One row of the standard system drawing: the route length, the symbol of
// the plan entity at its X scale and the names of all devices it holds.
class CStdSysDwgChild {
public:
    double m_dLength = 0.0;
    double m_dScale = 1.0;
    cad::ObjectId m_blkDefId;
    std::vector<std::wstring> m_names;
};
