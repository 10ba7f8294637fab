#include "plan/device/CRealText.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMostRealDecimals = 17;

bool ReadsBackAs(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::strtod(text, nullptr) == value;
}

} // namespace

int CRealText::DecimalsToKeep(double value)
{
    if (ReadsBackAs(value, kDefaultDecimals))
        return kDefaultDecimals;
    // Above two decimals only where two lose the value, not where the value
    // itself cannot be written exactly (0.1 reads back as itself either way).
    for (int decimals = kDefaultDecimals + 1; decimals <= kMostRealDecimals; ++decimals)
        if (ReadsBackAs(value, decimals))
            return decimals;
    return kMostRealDecimals;
}
