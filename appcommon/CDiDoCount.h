#pragma once

#include <cstdint>

// The ports of one device kind in the FAS module port configuration: DI,
// DO and ground ("接地") counts.
class CDiDoCount {
public:
    CDiDoCount() = default;
    CDiDoCount(std::int32_t di, std::int32_t doCount, std::int32_t ground) : m_nDI(di), m_nDO(doCount), m_nGround(ground)
    {
    }

    std::int32_t m_nDI = 0;
    std::int32_t m_nDO = 0;
    std::int32_t m_nGround = 0;
};
