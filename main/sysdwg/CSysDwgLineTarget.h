#pragma once

#include "appcommon/CDimensionItem.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cad {
class BlockReference;
}

// One thing a connection line of a system drawing runs to, with what labels
// its link: texts written along it and the cable items of its dimension.
class CSysDwgLineTarget {
public:
    CSysDwgLineTarget() = default;

    std::vector<std::wstring> m_texts;
    // Block patterns read it as a block reference.
    cad::ObjectId m_entityId;
    // Of a target not in the drawing yet (drawn with a pen): read instead of
    // the entity's.
    std::optional<cad::Extents3d> m_extents;
    // A block reference not in the drawing yet (drawn with a pen): block
    // patterns drawing with a pen read it instead of the entity.
    const cad::BlockReference* m_pBlockRef = nullptr;
    // Of the cable dimension drawn on the link; 256 is by layer.
    std::uint16_t m_nColor = 256;
    // When not empty, the link gets a cable dimension.
    std::vector<CDimensionItem> m_dimensionItems;
};
