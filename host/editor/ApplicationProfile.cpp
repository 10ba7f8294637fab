/*
 * Keeps profile texts as string values in the current user's part of the registry, one key per
 * section. Reading and writing build the key path with the same helper, so a text written under a
 * section and entry is looked up in the same place.
 */
#include "host/editor/ApplicationProfile.h"

#include "host/editor/ProfileManager.h"
#include "host/platform/Registry.h"

namespace cad {

namespace {

std::wstring sectionKey(const std::wstring& section)
{
    return std::wstring(ProfileManager::kProductKey) + L"\\" + section;
}

} // namespace

std::wstring ApplicationProfile::getString(const std::wstring& section, const std::wstring& entry,
                                           const std::wstring& defaultValue)
{
    // An empty section would give the product key's path with a trailing backslash, which names no
    // section.
    if (section.empty() || entry.empty())
        return defaultValue;
    const RegistryKey key = Registry::current().openKey(RegistryRoot::currentUser, sectionKey(section));
    return key.queryString(entry).value_or(defaultValue);
}

bool ApplicationProfile::writeString(const std::wstring& section, const std::wstring& entry, const std::wstring& value)
{
    if (section.empty() || entry.empty())
        return false;
    const RegistryKey key = Registry::current().createKey(RegistryRoot::currentUser, sectionKey(section));
    return key.setString(entry, value);
}

} // namespace cad
