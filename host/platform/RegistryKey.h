#pragma once

#include "host/CadApi.h"
#include "host/platform/RegistryValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cad {

class Registry;
class RegistryNode;

enum class RegistryRoot { currentUser, localMachine };

// An open key: a handle naming a key of a Registry, which must outlive it.
// Operations on a closed handle, or on a key deleted meanwhile, fail.
class CAD_API RegistryKey {
public:
    RegistryKey() = default;

    bool isOpen() const { return registry_ != nullptr; }
    explicit operator bool() const { return isOpen(); }
    void close() { registry_ = nullptr; }

    RegistryKey createSubKey(const std::wstring& path) const;
    RegistryKey openSubKey(const std::wstring& path) const;

    bool setValue(const std::wstring& name, const RegistryValue& value) const;
    bool setString(const std::wstring& name, std::wstring_view text) const;
    bool setDword(const std::wstring& name, uint32_t value) const;
    bool setBinary(const std::wstring& name, const uint8_t* data, size_t size) const;

    std::optional<RegistryValue> queryValue(const std::wstring& name) const;
    // The value's text up to its first zero character, whatever its type;
    // nothing when the value is missing or takes more than maxBytes bytes.
    std::optional<std::wstring> queryString(const std::wstring& name, size_t maxBytes = SIZE_MAX) const;
    // A value of at most 4 bytes as a little-endian number.
    std::optional<uint32_t> queryDword(const std::wstring& name) const;

    // Sub-keys in name order and values in creation order, by index as the
    // original enumerates them; nothing past the end.
    std::optional<std::wstring> subKeyName(size_t index) const;
    std::optional<std::wstring> valueName(size_t index) const;
    std::vector<std::wstring> subKeyNames() const;
    std::vector<std::wstring> valueNames() const;

    bool deleteValue(const std::wstring& name) const;
    // Deletes a sub-key (a path below this key) that has no sub-keys.
    bool deleteSubKey(const std::wstring& path) const;
    // Deletes a sub-key with everything below it.
    bool deleteSubKeyTree(const std::wstring& path) const;

private:
    friend class Registry;
    RegistryKey(Registry* registry, RegistryRoot root, std::vector<std::wstring> path)
        : registry_(registry), root_(root), path_(std::move(path))
    {
    }
    // The key's node as the store holds it now; null when closed or deleted.
    RegistryNode* node() const;
    bool commit() const;
    bool removeSubKey(const std::wstring& path, bool withSubKeys) const;

    Registry* registry_ = nullptr;
    RegistryRoot root_ = RegistryRoot::currentUser;
    std::vector<std::wstring> path_;
};

} // namespace cad
