/*
 * Mixes each UTF-16 unit into a 64-bit FNV-1a hash, a unit at a time rather than a byte.
 */
#include "main/topology/Utf16KeyHash.h"

#include "main/topology/Utf16UnitReader.h"

#include <cstdint>

// FNV-1a over the units.
std::size_t Utf16KeyHash::operator()(const std::wstring& text) const
{
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = kOffsetBasis;
    Utf16UnitReader reader(text);
    // Only a negative value ends the loop, so zero characters count too.
    for (std::int32_t unit = reader.Next(); unit >= 0; unit = reader.Next())
        hash = (hash ^ static_cast<std::uint64_t>(unit)) * kPrime;
    return static_cast<std::size_t>(hash);
}
