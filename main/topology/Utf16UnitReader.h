#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Walks a wide text as a stream of UTF-16 units: the topology file orders
// and tells keys apart by these units, while wide texts here are UTF-32.
class Utf16UnitReader {
public:
    explicit Utf16UnitReader(const std::wstring& text) : m_text(text) {}
    // Next unit, or -1 at the end.
    std::int32_t Next()
    {
        while (m_char < m_text.size()) {
            const std::int32_t unit = UnitOf(static_cast<char32_t>(m_text[m_char]), m_unit);
            if (unit >= 0) {
                ++m_unit;
                return unit;
            }
            ++m_char;
            m_unit = 0;
        }
        return -1;
    }

private:
    // The UTF-16 unit at position `unit` of the character c (0 or 1), or -1 past it.
    static std::int32_t UnitOf(char32_t c, int unit)
    {
        if (c < 0x10000)
            return unit == 0 ? static_cast<std::int32_t>(c) : -1;
        if (unit > 1)
            return -1;
        const char32_t v = c - 0x10000;
        return unit == 0 ? static_cast<std::int32_t>(0xD800 + (v >> 10)) : static_cast<std::int32_t>(0xDC00 + (v & 0x3FF));
    }

    const std::wstring& m_text;
    std::size_t m_char = 0;
    int m_unit = 0;
};
