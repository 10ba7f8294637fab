#include "host/ui/NumberText.h"

#include "host/base/DrawingNumber.h"
#include "host/ui/UiText.h"

#include <limits>

namespace cad {

namespace {

template <class T> bool fitsWhole(double value)
{
    return value >= std::numeric_limits<T>::lowest() && value <= std::numeric_limits<T>::max() &&
           value == static_cast<double>(static_cast<T>(value));
}

} // namespace

bool NumberText::read(Kind kind, std::wstring_view text, double& value, double scale)
{
    double parsed = 0;
    // "nan", "inf" and 1e200 read as numbers, but no drawing holds them: a
    // value taken from such a box would make the drawing unsaveable. Nor
    // does it hold 1e99 metres, which are 1e102 of its millimetres.
    if (!UiText::toDouble(text, parsed) || !fits(parsed, scale))
        return false;
    if ((kind == Kind::integer && !fitsWhole<int>(parsed)) ||
        (kind == Kind::unsignedInteger && !fitsWhole<unsigned>(parsed)))
        return false;
    value = parsed;
    return true;
}

bool NumberText::fits(double value, double scale) { return isDrawingNumber(value) && isDrawingNumber(value * scale); }

std::wstring NumberText::request(Kind kind)
{
    switch (kind) {
    case Kind::integer:
        return L"请输入一个整数。";
    case Kind::unsignedInteger:
        return L"请输入一个正整数。";
    default:
        return L"请输入一个数字。";
    }
}

} // namespace cad
