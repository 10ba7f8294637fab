#pragma once

#include "host/base/Handle.h"

#include <cstdint>
#include <vector>

// A drawing entity that took part in a build.
class CEntityData {
public:
    CEntityData() = default;
    CEntityData(const CEntityData&) = default;
    CEntityData& operator=(const CEntityData&) = default;
    virtual ~CEntityData() = default;

    void Reset() { *this = CEntityData(); }

    cad::Handle m_handle;
    std::int32_t m_drawing = 0;
    std::int32_t m_mergedInto = -1;
    std::vector<std::int32_t> m_nodes;  // lead symbols only: from node, then to node
    std::vector<std::int32_t> m_edges;  // edges built from the entity, in the order added
};
