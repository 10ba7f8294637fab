#pragma once

#include <cstdint>

// The take-off options a quantity table was extracted with, kept on the
// table so that a refresh or a merge extracts again the same way.
class CMaterialTableXData {
public:
    CMaterialTableXData() = default;
    virtual ~CMaterialTableXData();

    // All fields 0: a table without the record reads as zeros.
    void Reset();

    // How conduits are counted; the numbers are those stored.
    enum class CablePathMode : std::int32_t { conduitEntities = 0, smartLabels = 1 };

    std::int32_t m_nFirstStandardFloor = 0;
    std::int32_t m_nLastStandardFloor = 0;
    // Tray elbows, tees and crosses counted by piece rather than by length.
    std::int32_t m_bStatLinkBySet = 0;
    CablePathMode m_cablePathStatMode = CablePathMode::conduitEntities;
};
