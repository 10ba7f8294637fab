#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

// The host application's profile: texts by section and entry, kept in the
// settings registry under the application's key (HKEY_CURRENT_USER, the
// product key, one sub-key per section, one value per entry), where modules
// that run inside the host keep what they remember between sessions.
class CAD_API ApplicationProfile {
public:
    // The entry's text, or the default when the section or entry is missing.
    static std::wstring getString(const std::wstring& section, const std::wstring& entry,
                                  const std::wstring& defaultValue = {});
    // Writes the entry, creating its section; false when the store cannot
    // take it or a name is empty.
    static bool writeString(const std::wstring& section, const std::wstring& entry, const std::wstring& value);
};

} // namespace cad
