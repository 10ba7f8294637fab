/*
 * Reads and writes the settings of the current profile in the registry and records an installation
 * there. The profile's name is the unnamed value of the Profiles key, and its settings lie in
 * subkeys such as General and Variables below that name. Plain reads open keys, while writes go
 * through profileKey(), which creates them. Folder lists are single strings with semicolons
 * between the entries.
 */
#include "host/editor/ProfileManager.h"

#include "host/platform/Registry.h"

#include <algorithm>

namespace cad {

const wchar_t* const ProfileManager::kProductKey = L"Software\\Autodesk\\AutoCAD\\R18.0\\ACAD-8001:804";
const wchar_t* const ProfileManager::kDefaultProfile = L"<<Unnamed Profile>>";

namespace {

const wchar_t* const kVendorKey = L"Software\\Autodesk\\AutoCAD";

// Empty parts are dropped, so "a;;b;" gives "a" and "b". On the last part semi is npos, and substr
// cuts the oversized length at the end of the text.
std::vector<std::wstring> split(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        const size_t semi = text.find(L';', start);
        const std::wstring part = text.substr(start, semi - start);
        if (!part.empty())
            parts.push_back(part);
        if (semi == std::wstring::npos)
            return parts;
        start = semi + 1;
    }
}

// The list with the folders it lacks appended.
std::wstring withFolders(const std::wstring& list, const std::vector<std::wstring>& folders)
{
    std::wstring out = list;
    for (const auto& folder : folders) {
        // Split again for every folder, so that a folder given twice is appended only once. The
        // comparison is exact, including case.
        const auto have = split(out);
        if (std::find(have.begin(), have.end(), folder) != have.end())
            continue;
        // Trailing semicolons go first so that the join leaves no empty entry: "a;" and "b" give
        // "a;b".
        while (!out.empty() && out.back() == L';')
            out.pop_back();
        out += (out.empty() ? L"" : L";") + folder;
    }
    return out;
}

RegistryKey profilesKey() { return Registry::current().createKey(RegistryRoot::currentUser, std::wstring(ProfileManager::kProductKey) + L"\\Profiles"); }

RegistryKey profileKey(const std::wstring& sub)
{
    return profilesKey().createSubKey(ProfileManager::currentProfileName() + L"\\" + sub);
}

} // namespace

std::wstring ProfileManager::currentProfileName()
{
    const RegistryKey profiles =
        Registry::current().openKey(RegistryRoot::currentUser, std::wstring(kProductKey) + L"\\Profiles");
    const auto name = profiles.queryString(L"");
    // A missing or empty name falls back to the default, so the key paths built from it always
    // have a profile part.
    return name && !name->empty() ? *name : kDefaultProfile;
}

std::wstring ProfileManager::profileRegistryKey(const std::wstring& profile)
{
    return L"HKEY_CURRENT_USER\\" + std::wstring(kProductKey) + L"\\Profiles\\" + profile;
}

std::wstring ProfileManager::supportPath()
{
    const RegistryKey general = Registry::current().openKey(
        RegistryRoot::currentUser, std::wstring(kProductKey) + L"\\Profiles\\" + currentProfileName() + L"\\General");
    return general.queryString(L"ACAD").value_or(L"");
}

bool ProfileManager::setSupportPath(const std::wstring& path) { return profileKey(L"General").setString(L"ACAD", path); }

std::vector<std::wstring> ProfileManager::supportFolders() { return split(supportPath()); }

// Can be run again: the lists gain only folders they lack, and a profile chosen earlier stays
// current and is the one filled in.
void ProfileManager::registerInstallation(const std::wstring& programFolder)
{
    Registry& registry = Registry::current();
    const RegistryKey vendor = registry.createKey(RegistryRoot::localMachine, kVendorKey);
    // The two CurVer values lead from the vendor key to the version key and on to the product key,
    // so they must agree with the last two parts of kProductKey.
    vendor.setString(L"CurVer", L"R18.0");
    registry.createKey(RegistryRoot::localMachine, std::wstring(kVendorKey) + L"\\R18.0").setString(L"CurVer", L"ACAD-8001:804");
    const RegistryKey install = registry.createKey(RegistryRoot::localMachine, kProductKey);
    install.setString(L"AcadLocation", programFolder);
    install.setString(L"ProductName", L"cadhost 18.0");
    install.setString(L"Release", L"18.0");

    const RegistryKey profiles = profilesKey();
    if (!profiles.queryString(L"").has_value() || profiles.queryString(L"")->empty())
        profiles.setString(L"", kDefaultProfile);
    const std::wstring support = programFolder + L"/Support";
    const RegistryKey general = profileKey(L"General");
    // Existing entries keep their place in front. With an empty list and the program folder
    // "/app", the value becomes "/app/Support;/app".
    general.setString(L"ACAD", withFolders(general.queryString(L"ACAD").value_or(L""), {support, programFolder}));
    const RegistryKey variables = profileKey(L"Variables");
    variables.setString(L"TRUSTEDPATHS",
                        withFolders(variables.queryString(L"TRUSTEDPATHS").value_or(L""), {programFolder}));
}

} // namespace cad
