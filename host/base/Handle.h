#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <string>

namespace cad {

// A 64-bit object handle, unique within one drawing and kept in its file.
class CAD_API Handle {
public:
    constexpr Handle() = default;
    constexpr explicit Handle(std::uint64_t value) : value_(value) {}
    // Parses hexadecimal text (either case); an invalid text gives the null handle.
    explicit Handle(const std::wstring& hex);
    explicit Handle(const wchar_t* hex) : Handle(std::wstring(hex ? hex : L"")) {}

    bool isNull() const { return value_ == 0; }
    std::uint64_t value() const { return value_; }
    std::uint32_t low() const { return static_cast<std::uint32_t>(value_); }
    std::uint32_t high() const { return static_cast<std::uint32_t>(value_ >> 32); }
    static Handle fromParts(std::uint32_t low, std::uint32_t high)
    {
        return Handle((static_cast<std::uint64_t>(high) << 32) | low);
    }
    // Upper-case hexadecimal without leading zeros ("0" for the null handle).
    std::wstring toString() const;
    std::string toAscii() const;
    Handle& operator++() { ++value_; return *this; }

    auto operator<=>(const Handle&) const = default;

private:
    std::uint64_t value_ = 0;
};

} // namespace cad
