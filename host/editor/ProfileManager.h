#pragma once

#include "host/CadApi.h"

#include <string>
#include <vector>

namespace cad {

// The host's installation and user profiles in the settings registry
// (docs/host.md, editor section, lists the keys). The current profile is named by
// the Profiles key's default value (CPROFILE); its General key holds the
// support path ("ACAD", folders separated by ';') and its Variables key
// the trusted folders ("TRUSTEDPATHS").
class CAD_API ProfileManager {
public:
    // The product key (under the machine root for the installation, under
    // the user root for the profiles).
    static const wchar_t* const kProductKey;
    static const wchar_t* const kDefaultProfile;

    static std::wstring currentProfileName();
    // The profile's key as a path that begins with the root's name
    // ("HKEY_CURRENT_USER\\Software\\...\\Profiles\\<name>").
    static std::wstring profileRegistryKey(const std::wstring& profile);

    static std::wstring supportPath();
    static bool setSupportPath(const std::wstring& path);
    // The support path's folders, in order, empty entries left out.
    static std::vector<std::wstring> supportFolders();

    // Makes sure the registry holds the installation (release 18.0, located
    // in the program's folder) and a current profile whose support path and
    // trusted folders include the program's folder and its Support folder.
    static void registerInstallation(const std::wstring& programFolder);
};

} // namespace cad
