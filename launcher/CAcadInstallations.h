#pragma once

#include "launcher/CAcadItem.h"

#include <string>
#include <vector>

namespace cad {
class Registry;
}

// The hosts installed on this machine, as their installation keys under
// HKEY_LOCAL_MACHINE of the registry store show them (value AcadLocation:
// the folder of the host program cadhost).
class CAcadInstallations {
public:
    struct Key {
        const wchar_t* path;
        const wchar_t* edition;
    };
    // The installation keys in search order: the Chinese product before the
    // English one of each release.
    static const std::vector<Key>& Keys();

    explicit CAcadInstallations(cad::Registry& registry) : m_registry(registry) {}

    // The host program's path from one key: AcadLocation followed by
    // "/cadhost", even when the value cannot be read; false when the key is
    // missing or its value is missing or longer than 512 bytes.
    bool ReadAcadLocation(const std::wstring& key, std::wstring& path) const;
    // Whether any installation key is there.
    bool AnyInstalled() const;

private:
    cad::Registry& m_registry;
};
