#include "plan/device/CRealText.h"

#include "host/platform/Format.h"

#include <charconv>
#include <string>

namespace {

constexpr int kMostRealDecimals = 17;

bool ReadsBackAs(double value, int decimals)
{
    const std::wstring wide = cad::format(L"%.*f", decimals, value);
    const std::string text(wide.begin(), wide.end());
    double read = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read == value;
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
