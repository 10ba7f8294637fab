#include "appcommon/CFasMk.h"

CFasMk::CFasMk() : CFasMk(0, 0) {}

CFasMk::CFasMk(std::int32_t nDiCount, std::int32_t nDoCount)
{
    portCounts = {nDiCount, nDoCount};
}

CFasMk::~CFasMk() = default;

// A kind read from a module entry may carry fewer counts; a missing one is 0.
std::int32_t CFasMk::GetDiCount() const { return portCounts.empty() ? 0 : portCounts[0]; }

std::int32_t CFasMk::GetDoCount() const { return portCounts.size() < 2 ? 0 : portCounts[1]; }

bool CFasMk::operator==(const CFasMk& other) const
{
    return GetDiCount() == other.GetDiCount() && GetDoCount() == other.GetDoCount();
}
