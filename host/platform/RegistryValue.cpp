/*
 * Converts text and numbers to stored bytes and back. Reading goes by the bytes alone: text() and
 * dword() never look at the type.
 */
#include "host/platform/RegistryValue.h"

#include "host/platform/CodePage.h"

namespace cad {

RegistryValue RegistryValue::fromString(std::wstring_view text, RegistryType type)
{
    RegistryValue value{type, {}};
    std::u16string units = toUtf16(text);
    units.push_back(u'\0');
    // Low byte first: "A" becomes 41 00, then 00 00 for the terminator.
    for (const char16_t unit : units) {
        value.data.push_back(static_cast<uint8_t>(unit & 0xFF));
        value.data.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return value;
}

RegistryValue RegistryValue::fromDword(uint32_t number)
{
    RegistryValue value{RegistryType::dword, {}};
    for (int shift = 0; shift < 32; shift += 8)
        value.data.push_back(static_cast<uint8_t>(number >> shift));
    return value;
}

std::wstring RegistryValue::text() const
{
    std::u16string units;
    // An odd last byte is ignored, and empty data gives empty text.
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == u'\0')
            break;
        units.push_back(unit);
    }
    return fromUtf16(units);
}

std::optional<uint32_t> RegistryValue::dword() const
{
    if (data.size() > 4)
        return std::nullopt;
    // Bytes not present count as zero: 34 12 gives 0x1234, and no bytes give 0.
    uint32_t number = 0;
    for (size_t i = 0; i < data.size(); ++i)
        number |= static_cast<uint32_t>(data[i]) << (8 * i);
    return number;
}

} // namespace cad
