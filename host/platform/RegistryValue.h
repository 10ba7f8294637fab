#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cad {

// Value types with the original's numbers.
enum class RegistryType : uint32_t {
    none = 0,
    string = 1,
    expandString = 2,
    binary = 3,
    dword = 4,
    multiString = 7,
    qword = 11,
};

// One registry value: its type and its bytes as the original stores them.
// Strings are UTF-16 little-endian with a terminating zero, so a text of n
// characters takes 2n + 2 bytes; numbers are little-endian.
struct CAD_API RegistryValue {
    RegistryType type = RegistryType::none;
    std::vector<uint8_t> data;

    static RegistryValue fromString(std::wstring_view text, RegistryType type = RegistryType::string);
    static RegistryValue fromDword(uint32_t number);

    // The bytes read as a string up to the first zero character.
    std::wstring text() const;
    // The bytes as a little-endian number; nothing above 4 bytes.
    std::optional<uint32_t> dword() const;
};

} // namespace cad
