#pragma once

#include "launcher/CAcadItem.h"

#include <optional>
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

    // The host program of an installation folder.
    static std::wstring ProgramIn(const std::wstring& folder);
    // The host an application folder holds (the launcher's own): the
    // program of its release folder for the edition cadhost records itself
    // as, named by that edition, whether or not it has run and recorded
    // itself yet; none when the program is not there.
    static std::optional<CAcadItem> HostOfApplicationFolder(const std::wstring& appFolder);

private:
    cad::Registry& m_registry;
};
