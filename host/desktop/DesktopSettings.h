#pragma once

#include <QtCore/QByteArray>

#include <cstdint>
#include <optional>
#include <string>

namespace cad {

// What the window keeps between sessions (the command line's height, the
// window's place and its dock layout), as values of one key of the host's
// settings store (Software\...\Desktop of the current user's registry).
class DesktopSettings {
public:
    static std::optional<std::uint32_t> number(const std::wstring& name);
    static void setNumber(const std::wstring& name, std::uint32_t value);
    // Empty when the value is missing.
    static QByteArray bytes(const std::wstring& name);
    static void setBytes(const std::wstring& name, const QByteArray& value);
    // Forgets every value (a first start).
    static void clear();
};

} // namespace cad
