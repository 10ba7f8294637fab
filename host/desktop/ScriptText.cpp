#include "host/desktop/ScriptText.h"

#include <charconv>

namespace cad {

std::wstring numberText(double value)
{
    if (value == 0.0)
        value = 0.0; // no "-0"
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::wstring(buffer, end);
}

std::wstring pointText(const Point3d& ucs)
{
    std::wstring text = numberText(ucs.x) + L"," + numberText(ucs.y);
    if (ucs.z != 0.0)
        text += L"," + numberText(ucs.z);
    return text;
}

} // namespace cad
