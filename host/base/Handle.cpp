/*
 * Converts handles to and from hexadecimal text, four bits per digit.
 */
#include "host/base/Handle.h"

#include <cwctype>

namespace cad {

Handle::Handle(const std::wstring& hex)
{
    // Sixteen digits fill the 64 bits; leading zeros count towards that limit.
    if (hex.empty() || hex.size() > 16)
        return;
    std::uint64_t v = 0;
    for (wchar_t c : hex) {
        int d;
        if (c >= L'0' && c <= L'9')
            d = c - L'0';
        else if (c >= L'a' && c <= L'f')
            d = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F')
            d = c - L'A' + 10;
        else
            return;
        v = (v << 4) | static_cast<std::uint64_t>(d);
    }
    // Stored only once every character has passed, so "1G" leaves the null handle, not 1; "1F"
    // gives 31.
    value_ = v;
}

std::string Handle::toAscii() const
{
    static const char digits[] = "0123456789ABCDEF";
    // The loop below would yield an empty string for zero.
    if (value_ == 0)
        return "0";
    std::string s;
    for (std::uint64_t v = value_; v; v >>= 4)
        s.insert(s.begin(), digits[v & 0xF]);
    return s;
}

std::wstring Handle::toString() const
{
    const std::string a = toAscii();
    return std::wstring(a.begin(), a.end());
}

} // namespace cad
