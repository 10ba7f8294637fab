/*
 * Keeps numbers and byte blocks as values of one current-user registry key, opened anew for each
 * call, so no handle or cached value is shared between calls. Reads go through openedKey() and
 * treat a key that did not open as a missing value; writes go through createdKey().
 */
#include "host/desktop/DesktopSettings.h"

#include "host/editor/ProfileManager.h"
#include "host/platform/Registry.h"
#include "host/platform/RegistryKey.h"

namespace cad {

namespace {

std::wstring desktopKey() { return std::wstring(ProfileManager::kProductKey) + L"\\Desktop"; }

RegistryKey openedKey() { return Registry::current().openKey(RegistryRoot::currentUser, desktopKey()); }

RegistryKey createdKey() { return Registry::current().createKey(RegistryRoot::currentUser, desktopKey()); }

} // namespace

std::optional<std::uint32_t> DesktopSettings::number(const std::wstring& name)
{
    const RegistryKey key = openedKey();
    return key ? key.queryDword(name) : std::nullopt;
}

void DesktopSettings::setNumber(const std::wstring& name, std::uint32_t value) { createdKey().setDword(name, value); }

QByteArray DesktopSettings::bytes(const std::wstring& name)
{
    const RegistryKey key = openedKey();
    const auto value = key ? key.queryValue(name) : std::nullopt;
    // A value of another type reads as empty too, so callers can't tell it from a missing one.
    if (!value || value->type != RegistryType::binary)
        return {};
    // This constructor copies the bytes, so the result outlives value.
    return QByteArray(reinterpret_cast<const char*>(value->data.data()), static_cast<qsizetype>(value->data.size()));
}

void DesktopSettings::setBytes(const std::wstring& name, const QByteArray& value)
{
    createdKey().setBinary(name, reinterpret_cast<const std::uint8_t*>(value.constData()),
                           static_cast<std::size_t>(value.size()));
}

void DesktopSettings::clear()
{
    // Only the values go; the key itself stays.
    if (const RegistryKey key = openedKey())
        for (const auto& name : key.valueNames())
            key.deleteValue(name);
}

} // namespace cad
