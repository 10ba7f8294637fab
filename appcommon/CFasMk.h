#pragma once

#include "appcommon/CMk.h"

#include <cstdint>

// A FAS address-module kind: no name, known only by its input points (DI,
// port count 0) and output points (DO, port count 1). Two kinds are the same
// kind when their points are; names and quantities do not count.
class CFasMk : public CMk {
public:
    CFasMk();
    CFasMk(std::int32_t nDiCount, std::int32_t nDoCount);
    virtual ~CFasMk();
    CFasMk(const CFasMk&) = default;
    CFasMk& operator=(const CFasMk&) = default;

    std::int32_t GetDiCount() const;
    std::int32_t GetDoCount() const;

    bool operator==(const CFasMk& other) const;
    bool operator!=(const CFasMk& other) const { return !(*this == other); }
};
