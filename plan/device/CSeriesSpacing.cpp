/*
 * Works out where the devices of a series run stand, as distances from its start. Distances
 * settles the step first, then the count, and places device i at step * (margin + i).
 */
#include "plan/device/CSeriesSpacing.h"

#include "common/base/CRefusalUtil.h"


#include <array>
#include <cmath>

namespace {

// Same order as MarginTexts, since a position in that list serves as the index here.
constexpr std::array<double, 3> kSeriesMargins{0.5, 0.0, 0.25};

} // namespace

double CSeriesSpacing::MarginOfIndex(int index)
{
    return index >= 0 && index < static_cast<int>(kSeriesMargins.size()) ? kSeriesMargins[index] : 0.0;
}

std::vector<std::wstring> CSeriesSpacing::MarginTexts()
{
    return {L"1/2间距", L"0间距", L"1/4间距"};
}

bool CSeriesSpacing::Distances(double length, int& count, double spacing, double margin, bool countGiven,
                               bool spacingGiven, std::vector<double>& distances)
{
    distances.clear();
    // Length 10, count 5 and margin 0.5 give divisor 5 and step 2: devices at 1, 3, 5, 7 and 9.
    const double divisor = count + 2.0 * margin - 1.0;
    // Count 0 with margin 0.5 also makes the divisor 0 and yields no device.
    if (countGiven && !spacingGiven && divisor == 0.0) {
        distances.assign(count > 0 ? 1 : 0, length / 2.0);
        return true;
    }
    const double step = spacingGiven ? spacing : length / divisor;
    // Length 10, spacing 3 and margin 0.5 give 8.5 / 3 + 1 = 3.83, cut to 3 devices at 1.5, 4.5
    // and 7.5.
    if (!countGiven) {
        // Derived in doubles: a tiny spacing on a long run would overflow
        // an int before the limit is tested.
        const double derived = std::trunc((length - margin * step) / step + 1.0);
        // Written as a negation so that NaN, from length 0 with spacing 0, is refused too.
        if (!(derived <= kMaxCount)) {
            count = 0;
            return false;
        }
        count = derived > 0.0 ? static_cast<int>(derived) : 0;
    }
    if (count > kMaxCount) {
        count = 0;
        return false;
    }
    distances.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        distances.push_back(step * (margin + i));
    return true;
}

void CSeriesSpacing::PrintTooMany()
{
    CRefusalUtil::Print(L"\n间距过小, 布置数量不能超过1000.", L"no device was placed: the spacing gives more than 1000");
}
